// The field programming tool's entry.
int main() { return 0; }
