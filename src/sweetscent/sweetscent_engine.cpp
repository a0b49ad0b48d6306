// The sweetscent engine's sources live beside this file.
