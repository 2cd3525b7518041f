// gen_recognition_files FOLDER COUNT: writes COUNT mixed small files into FOLDER and prints
// their paths, one a line.
#include <cstdio>
#include <cstdlib>

#include "recognition_files.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_recognition_files FOLDER COUNT\n");
        return 1;
    }
    for (const std::string& path : quib::bench::writeRecognitionFiles(argv[1], std::atoi(argv[2])))
        std::printf("%s\n", path.c_str());
    return 0;
}
