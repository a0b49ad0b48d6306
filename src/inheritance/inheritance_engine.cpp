// The inheritance engine's sources live beside this file.
