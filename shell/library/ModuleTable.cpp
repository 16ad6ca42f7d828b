// The module table: every window the main form opens.
