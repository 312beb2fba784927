// Demo host placeholder; the real loop arrives with the director.
int main() { return 0; }
