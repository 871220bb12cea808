#pragma once
// The command line parsed as main() parses it, with what it printed.
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app_test_support.h"

namespace apptest {

struct Parsed {
    int code;
    CommandLine line;
    std::string out, err;
};

inline Parsed parse(std::vector<const char*> args) {
    args.insert(args.begin(), "salon");
    Captured out, err;
    Parsed p;
    p.code = parseCommandLine(static_cast<int>(args.size()), args.data(), p.line, out.get(), err.get());
    p.out = out.text();
    p.err = err.text();
    return p;
}

} // namespace apptest
