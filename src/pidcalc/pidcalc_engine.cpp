// The pidcalc engine's sources live beside this file.
