// corvane-solve's command line: its answers, one deal or many, and the one
// line and status 2 for anything it cannot take.
#include "solver/CSolveCommand.h"
#include "solver/CSolver.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The status and both output streams of one command call.
struct COutput {
    int m_nStatus;
    std::string m_strOut;
    std::string m_strErr;
};

// Runs the command in-process, writing into string streams rather than the real stdout and stderr.
COutput RunCommand(const std::vector<std::string>& aArg)
{
    std::ostringstream out, err;
    const int nStatus = CSolveCommand::Run(aArg, out, err);
    return {nStatus, out.str(), err.str()};
}

// The three answers that the command gives for a deal.
const std::regex kAnswer("(won in [0-9]+ moves|cannot be won|unknown after [0-9]+ positions)");

TEST(SolveCommand, BadArgumentsGiveOneLineAndStatus2)
{
    const std::vector<std::vector<std::string>> aCase = {
        {},
        {"soon"},
        {"-5"},
        {"12x"},
        {"99999999999999999999"},
        {"1767225600", "0"},
        {"1767225600", "many"},
        {"1767225600", "2", "3"},
        {"9223372036854775807", "2"},
        {"--budget"},
        {"--budget", "0", "1767225600"},
        {"--budget", "lots", "1767225600"},
        {"--budget", "4000001", "1767225600"},
        {"--budget", "99999999999999999999", "1767225600"},
        {"--seed", "-1", "1767225600"},
        {"--every", "0", "1767225600", "2"},
        {"--every", "2", "9223372036854775806", "2"},
        {"--position"},
        {"--position", "ff"},
        {"--position", std::string(248, 'g')},
        {"--position", std::string(248, 'f'), "1767225600"},
        // Twenty separators, then a card more than twice.
        {"--position", "000000" + std::string(40, 'f') + std::string(202, '0')},
        // A foundation of spades holding the Ace of hearts.
        {"--position", "ffff0dff" + std::string(17 * 2, 'f') + std::string(2 * 124 - 8 - 34, '0')},
        {"--jobs", "0", "1767225600", "2"},
        {"--fast", "1767225600"},
        {"--taps", "1767225600", "3"},
    };
    for (const auto& aArg : aCase) {
        std::string strArgs;
        for (const std::string& str : aArg)
            strArgs += " '" + str + "'";
        SCOPED_TRACE(strArgs);
        const COutput output = RunCommand(aArg);
        // Every case must end with the usage status, print nothing to stdout, and write a single
        // prefixed line to stderr.
        EXPECT_EQ(output.m_nStatus, CSolveCommand::STATUS_USAGE);
        EXPECT_EQ(output.m_strOut, "");
        ASSERT_FALSE(output.m_strErr.empty());
        // The only newline in stderr must be its last character, so the message is exactly one
        // line.
        EXPECT_EQ(output.m_strErr.find('\n'), output.m_strErr.size() - 1) << output.m_strErr;
        // rfind with position 0 tests whether the message starts with the prefix.
        EXPECT_EQ(output.m_strErr.rfind("corvane-solve: ", 0), 0u) << output.m_strErr;
    }
}

TEST(SolveCommand, HelpSaysHowToUseIt)
{
    const COutput output = RunCommand({"--help"});
    EXPECT_EQ(output.m_nStatus, 0);
    EXPECT_EQ(output.m_strOut.rfind("Usage: corvane-solve", 0), 0u);
    // Help must name every option and the memory figure.
    for (const char* pszOption : {"--position", "--taps", "--budget", "--prove", "--every", "--seed", "--jobs", "--stats", "640 MB"})
        EXPECT_NE(output.m_strOut.find(pszOption), std::string::npos) << pszOption;
}

// Many seconds at once, over two threads, answer each as it is answered
// alone, in order, with a summary that adds them up.
TEST(SolveCommand, ManySecondsAnswerAsEachAlone)
{
    const std::int64_t nFirst = 1767225600;
    const int nCount = 5;
    const COutput many = RunCommand({"--budget", "3000", "--jobs", "2", std::to_string(nFirst), std::to_string(nCount)});
    ASSERT_EQ(many.m_nStatus, 0) << many.m_strErr;
    std::istringstream in(many.m_strOut);
    std::string strLine;
    int anOutcome[3] = {0, 0, 0};
    for (int i = 0; i < nCount; ++i) {
        ASSERT_TRUE(std::getline(in, strLine));
        const std::string strSecond = std::to_string(nFirst + i);
        // Lines come out in the seconds' order even with two jobs at work.
        ASSERT_EQ(strLine.rfind(strSecond + " ", 0), 0u) << strLine;
        const std::string strAnswer = strLine.substr(strSecond.size() + 1);
        EXPECT_TRUE(std::regex_match(strAnswer, kAnswer)) << strLine;
        // With the same budget, answering one second alone must give the same answer.
        const COutput one = RunCommand({"--budget", "3000", strSecond});
        EXPECT_EQ(one.m_nStatus, 0);
        EXPECT_EQ(one.m_strOut, strAnswer + "\n");
        // Buckets the answers: 0 for won, 1 for cannot be won, 2 for unknown.
        ++anOutcome[strAnswer.rfind("won", 0) == 0 ? 0 : strAnswer.rfind("cannot", 0) == 0 ? 1 : 2];
    }
    ASSERT_TRUE(std::getline(in, strLine));
    EXPECT_EQ(strLine, std::to_string(nCount) + " deals: " + std::to_string(anOutcome[0]) + " won, "
                           + std::to_string(anOutcome[1]) + " cannot be won, " + std::to_string(anOutcome[2])
                           + " unknown");
    // The summary must be the last line.
    EXPECT_FALSE(std::getline(in, strLine));
}

TEST(SolveCommand, StatsAddPositionsAndTime)
{
    // A budget of 50 runs out, so the answer is "unknown" and the stats repeat the 50 positions.
    const COutput output = RunCommand({"--stats", "--budget", "50", "1767225600"});
    EXPECT_EQ(output.m_nStatus, 0);
    EXPECT_TRUE(std::regex_match(output.m_strOut,
                                 std::regex("unknown after 50 positions \\(50 positions, [0-9]+\\.[0-9]+ ms\\)\n")))
        << output.m_strOut;
}

// A game in progress, given as its snapshot in hex, is judged as the solver
// judges the board; the first and the last second there are work in a COUNT.
TEST(SolveCommand, JudgesAPositionAndTheFirstAndLastSeconds)
{
    CBoard board;
    board.Deal(1767225603);
    board.Apply(CMove::TurnStock());
    board.Apply(CMove::TurnStock());
    std::string strHex;
    // Two lowercase hex digits per byte, high nibble first: byte 0x3c becomes "3c".
    for (std::uint8_t n : board.Snapshot()) {
        constexpr char kDigits[] = "0123456789abcdef";
        strHex += kDigits[n >> 4];
        strHex += kDigits[n & 15];
    }
    const CSolver::CResult result = CSolver().Solve(board);
    ASSERT_EQ(result.m_outcome, CSolver::EOutcome::Won);
    const COutput output = RunCommand({"--position", strHex});
    EXPECT_EQ(output.m_nStatus, 0) << output.m_strErr;
    // The command must report the same number of moves as the solver's own solution.
    EXPECT_EQ(output.m_strOut, "won in " + std::to_string(result.m_aMove.size()) + " moves\n");

    // The first second and the last there are, in one COUNT.
    const COutput ends = RunCommand({"--budget", "2000", "--every", "9223372036854775807", "0", "2"});
    EXPECT_EQ(ends.m_nStatus, 0) << ends.m_strErr;
    EXPECT_TRUE(std::regex_search(ends.m_strOut, std::regex("^0 .*\n9223372036854775807 .*\n2 deals: ")))
        << ends.m_strOut;
}

}  // namespace
