// brindlefax-export dump over any bytes: the input is cut at each "\n===\n"
// into a map file, an event file and sxy/sxy_def.c, and the first part is
// dumped as a cell file too. The texts go to /dev/null; what is checked is
// that no file makes the dump read or write where it must not.
#include <unistd.h>

#include <cstdio>

#include "cli/export_tool.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace bf;
    static const bool ready = [] {
        fuzz::freshStart();
        if (chdir(fuzz::fuzzFolder().c_str()) != 0) std::abort();
        if (!std::freopen("/dev/null", "w", stdout)) std::abort();
        return true;
    }();
    (void)ready;
    const std::vector<std::string_view> parts = fuzz::splitInput(data, size, 3);
    fuzz::writePart("sxy/sxy_def.c", parts[2]);
    resetSxyDefinitions();
    readSxyDefinitions();
    const std::string names[] = {fuzz::writePart("in.map", parts[0]), fuzz::writePart("in.evt", parts[1]),
                                 fuzz::writePart("in.cel", parts[0])};
    for (const std::string& name : names) {
        ToolArguments args;
        args.command = ToolCommand::Dump;
        args.files = {name};
        const int status = runDumpCommand(args);
        if (status != kExitSuccess && status != kExitFailed) std::abort();
    }
    return 0;
}
