// Supplies the 9 that main prints, reached through main's own declaration.
int extraValue() { return 9; }
