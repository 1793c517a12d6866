#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// The corvane-solve command line: reads the arguments, deals the seconds
// asked for, solves them and writes the answers.
class CSolveCommand {
public:
    static constexpr int STATUS_OK = 0;
    static constexpr int STATUS_USAGE = 2;

    // Returns the process's exit status. Answers go to out; the one-line
    // message for bad arguments and the progress of long runs go to err.
    static int Run(const std::vector<std::string>& aArg, std::ostream& out, std::ostream& err);
};
