#include <cstdio>

int main() {
    std::printf("salon %s\n", SALON_VERSION);
    return 0;
}
