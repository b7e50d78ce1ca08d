-- Primes below 200 by the sieve of Eratosthenes.
local function sieve(n)
  local composite = {}
  local primes = {}
  for i = 2, n do
    if not composite[i] then
      table.insert(primes, i)
      for j = i * i, n, i do composite[j] = true end
    end
  end
  return primes
end
local p = sieve(200)
print(table.getn(p) .. " primes")
print(table.concat(p, " "))
