#include <cstdio>

int main(int, char**) {
    std::printf("Tiluna 1.4.0: the foundation library is built; the game's window and screens are not yet.\n");
    return 0;
}
