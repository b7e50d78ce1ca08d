-- Shadowed by the file "order" on the default path.
return "with extension"
