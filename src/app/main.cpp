// The editor: wires the layers together.
int main() { return 0; }
