// The lists engine's sources live beside this file.
