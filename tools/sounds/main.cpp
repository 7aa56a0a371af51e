// Bakes the game's sounds: vantor-sound-baker OUTPUT_DIR [THREADS]
#include <cstdio>
#include <exception>
#include <string>

#include "SoundCatalog.h"

// Exit status is 2 for a bad command line, 1 when baking throws and 0 on success.
int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [THREADS]\n", argv[0]);
        return 2;
    }
    int threads = 1;
    if (argc == 3) {
        try {
            // std::stoi throws both for text with no leading number and for values outside int's
            // range, so either ends in the message below.
            threads = std::stoi(argv[2]);
        } catch (const std::exception&) {
            std::fprintf(stderr, "threads must be a number, not \"%s\"\n", argv[2]);
            return 2;
        }
    }
    try {
        sounds::BakeAll(argv[1], threads);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sound baker: %s\n", e.what());
        return 1;
    }
    return 0;
}
