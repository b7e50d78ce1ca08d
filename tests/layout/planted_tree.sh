# Sourced by the layout checks: how a check reports, and its self-test's
# tiny tree with offences planted one at a time. A check defines
# check_tree ROOT; its self-test makes the tree (new_tree, plant), then
# hands try_planted_offences its cases.

# Prints the offending lines under the heading and fails when there are any.
report() { # why hits
  [ -z "$2" ] && return 0
  echo "$1:"
  echo "$2"
  return 1
}

# An empty tree in $tree, gone when the script ends.
new_tree() {
  tree=$(mktemp -d) || return 2
  trap 'rm -rf "$tree"' EXIT
}

plant() { # file text
  mkdir -p "$tree/$(dirname "$1")" && printf '%s\n' "$2" > "$tree/$1"
}

# The check must pass on the tree as planted, and fail naming the rule on
# each case ("FILE|LINE|RULE": LINE added to FILE), the file put back after.
try_planted_offences() { # case...
  if ! (check_tree "$tree" >/dev/null); then
    echo "self-test: the clean tree fails:"
    (check_tree "$tree")
    return 1
  fi
  local failures=0 entry file line rule output
  for entry in "$@"; do
    IFS='|' read -r file line rule <<< "$entry"
    [ -f "$tree/$file" ] && cp "$tree/$file" "$tree/$file.kept"
    mkdir -p "$tree/$(dirname "$file")" && printf '%s\n' "$line" >> "$tree/$file"
    if output=$(check_tree "$tree") || [[ "$output" != *"$rule"* ]]; then
      echo "self-test: '$line' in $file is not reported as '$rule'"
      failures=$((failures + 1))
    fi
    if [ -f "$tree/$file.kept" ]; then mv "$tree/$file.kept" "$tree/$file"; else rm -f "$tree/$file"; fi
  done
  [ $failures -eq 0 ] && echo "self-test: the clean tree passes and all $# planted offences fail"
  [ $failures -eq 0 ]
}
