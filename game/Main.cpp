#include <cstdio>

int main()
{
    std::puts("Tarnwick Trail: the game is not built yet.");
    return 0;
}
