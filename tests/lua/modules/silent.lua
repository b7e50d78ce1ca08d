-- A module that returns nothing.
silent_loaded = true
