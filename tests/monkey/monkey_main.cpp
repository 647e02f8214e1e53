// monkey_run: the random-input run over the whole editor for as many seeds or
// minutes as asked, for a longer look than CI's few seeds.
//
//   monkey_run --seed 7 --frames 20000 --verbose   # replay one seed, each action printed
//   monkey_run --first 100 --seeds 50              # seeds 100..149
//   monkey_run --first 100 --minutes 10            # seeds from 100 until ten minutes have passed
//
// Each seed prints one line; a failed seed prints its report (the frame, the
// invariant and the last actions) and the program ends with status 1.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/monkey.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: monkey_run [--seed S | --first S [--seeds N | --minutes M]] [--frames F] [--verbose]\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::uint32_t first = 1;
    long seeds = 1;
    double minutes = 0;
    int frames = 20000;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if ((arg == "--seed" || arg == "--first") && hasValue) first = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--seeds" && hasValue) seeds = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "--minutes" && hasValue) minutes = std::strtod(argv[++i], nullptr);
        else if (arg == "--frames" && hasValue) frames = std::atoi(argv[++i]);
        else if (arg == "--verbose") verbose = true;
        else {
            usage();
            return 2;
        }
    }
    if (seeds < 1 || frames < 1 || minutes < 0) {
        usage();
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    const auto elapsedMinutes = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60.0;
    };
    long runs = 0;
    for (std::uint32_t seed = first;; ++seed) {
        if (minutes > 0 ? elapsedMinutes() >= minutes : runs >= seeds) break;
        bf::MonkeyOptions options;
        options.seed = seed;
        options.frames = frames;
        options.verbose = verbose;
        const auto t0 = std::chrono::steady_clock::now();
        const bf::MonkeyResult r = bf::runMonkey(options);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++runs;
        std::printf("seed %u: %s, %d frames, %d actions, %d loads, %d saves, %d clears, %d restarts, %.1f s\n", seed,
                    r.passed ? "passed" : "FAILED", r.frames, r.actions, r.loads, r.saves, r.clears, r.restarts,
                    seconds);
        for (int screen = 0; screen < 3; ++screen) {
            std::printf("  frames with each mode bit, screen %d:", screen);
            for (int bit = 0; bit < 8; ++bit) std::printf(" %02x:%d", 1 << bit, r.modeFrames[screen][bit]);
            std::printf("\n");
        }
        std::fflush(stdout);
        if (!r.passed) {
            std::printf("%s", r.failure.c_str());
            return 1;
        }
    }
    std::printf("%ld seeds passed in %.1f minutes\n", runs, elapsedMinutes());
    return 0;
}
