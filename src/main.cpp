// Vantor: options and wiring.
#include <cstdio>

int main()
{
    return 0;
}
