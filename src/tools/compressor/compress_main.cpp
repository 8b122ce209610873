// velquint-compress: the HTML compressor from the command line.
//   velquint-compress [--no-OPTION]... SOURCE TARGET
// OPTION is one of SimpleTags, Center, InvCommas, Spaces, Returns, AllReturns, Webbots.
#include "tools/compressor/html_compressor.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace vq;

namespace {

// Prints the accepted forms to stderr and returns exit status 2, which is kept apart from the
// status 1 used for file errors.
int usage()
{
    std::fputs("usage: velquint-compress [--no-SimpleTags] [--no-Center] [--no-InvCommas]\n"
               "         [--no-Spaces] [--no-Returns] [--no-AllReturns] [--no-Webbots]\n"
               "         SOURCE TARGET\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    THTMLCompressor compressor;
    std::string files[2];
    int fileCount = 0;
    // Options and the two file names may come in any order. The first plain argument is the source
    // and the second the target; a third one is a usage error.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--no-", 5) == 0) {
            // A name that compressorOption does not know gives null and ends in usage; this
            // includes a bare "--no-".
            bool CompressorOptions::*option = compressorOption(argv[i] + 5);
            if (!option)
                return usage();
            compressor.options.*option = false;
        } else if (fileCount < 2) {
            files[fileCount++] = argv[i];
        } else {
            return usage();
        }
    }
    if (fileCount != 2)
        return usage();
    if (!compressor.LoadFromFile(files[0])) {
        std::fprintf(stderr, "velquint-compress: %s\n", compressor.lastError()->what());
        return 1;
    }
    // An empty source is refused before compressing, so no target is written for it.
    if (compressor.loadedSize() == 0) {
        std::fprintf(stderr, "velquint-compress: %s is empty; nothing written\n", files[0].c_str());
        return 1;
    }
    compressor.Compress();
    if (!compressor.SaveToFile(files[1])) {
        std::fprintf(stderr, "velquint-compress: %s\n", compressor.lastError()->what());
        return 1;
    }
    // Prints the source size and then the compressed size, each cast to long long to match %lld.
    std::printf("%lld -> %lld bytes\n", static_cast<long long>(compressor.loadedSize()),
                static_cast<long long>(compressor.compressedSize()));
    return 0;
}
