// A merge stopped at any compare screen, by ALT-X or by a kill, and run
// again to the end gives the files of a merge that was never stopped: a
// letter is stamped only when it is done, so the next run compares the
// letter it stopped in again.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "MergeFixtures.h"
#include "dbmerge/Merge.h"

namespace dbmerge::testing {
namespace {

using datafiles::NavaidRecord;

// Update on every screen; at screen `stopAt` (from 1) ALT-X or a kill.
class StoppingScreens : public MergeScreens {
  public:
    enum class Stop { Never, AltX, Kill };
    explicit StoppingScreens(Stop stop = Stop::Never, int stopAt = 0)
        : stop_(stop), stopAt_(stopAt) {}
    void showComparing(char) override {}
    CompareAnswer compareRecords(const NavaidRecord&, const NavaidRecord&) override {
        if (++shown == stopAt_) {
            if (stop_ == Stop::Kill) ::raise(SIGKILL);
            if (stop_ == Stop::AltX) return CompareAnswer::Quit;
        }
        return CompareAnswer::Update;
    }
    int shown = 0;

  private:
    Stop stop_;
    int stopAt_;
};

// Changes in three letters and a digit file: updates in place, a record that
// moves to another letter's file, appends, a record with a digit id.
void makeDatabases(const fs::path& root) {
    DatabaseFiles current = allLetters(stampOn(2010, 5, 1));
    DatabaseFiles incoming = allLetters(stampOn(2010, 5, 1));
    current.records["A.IDX"] = {navaid("AAA", "CA"), navaid("ABB", "CA"), navaid("ACC", "CA")};
    current.records["B.IDX"] = {navaid("BAA", "NY"), navaid("CXX", "NY"), navaid("BCC", "NY")};
    current.records["C.IDX"] = {navaid("CAA", "TX")};
    current.records["1.IDX"] = {navaid("1AA", "MA")};
    incoming.records["A.IDX"] = {navaid("AAA", "CA", "ONE"), navaid("ABB", "CA"),
                                 navaid("ACC", "CA", "TWO"), navaid("ANW", "CA"),
                                 navaid("1BB", "MA")};
    incoming.records["B.IDX"] = {navaid("BAA", "NY", "THREE"), navaid("CXX", "NY", "FOUR"),
                                 navaid("BCC", "NY", "FIVE"), navaid("BNW", "NY")};
    incoming.records["C.IDX"] = {navaid("CAA", "TX", "SIX"), navaid("CNW", "TX")};
    incoming.records["1.IDX"] = {navaid("1AA", "MA", "SEVEN")};
    for (const char* name : {"A.IDX", "C.IDX", "1.IDX"})
        incoming.stamps[name] = stampOn(2020, 1, 2);
    incoming.stamps["B.IDX"] = stampOn(2021, 3, 4);
    writeDatabase(root / "cur", current);
    writeDatabase(root / "new", incoming);
}

MergeEnd mergeOnce(const fs::path& root, StoppingScreens& screens) {
    MergeDirectories d{(root / "cur").string() + "/", (root / "new").string() + "/"};
    return mergeDatabases(d, detectChangedLetters(d.current, d.incoming), screens);
}

TEST(InterruptedMerge, RunAgainAfterAStopAnywhereEqualsAnUninterruptedMerge) {
    ScratchDir dir(true);
    makeDatabases(dir.path() / "whole");
    StoppingScreens whole;
    ASSERT_EQ(mergeOnce(dir.path() / "whole", whole), MergeEnd::Finished);
    const auto expected = directoryState(dir.path() / "whole" / "cur");
    ASSERT_EQ(whole.shown, 7);

    // A second run over the finished merge has nothing left to ask.
    StoppingScreens again;
    mergeOnce(dir.path() / "whole", again);
    EXPECT_EQ(again.shown, 0);

    for (auto stop : {StoppingScreens::Stop::AltX, StoppingScreens::Stop::Kill}) {
        for (int at = 1; at <= whole.shown; ++at) {
            SCOPED_TRACE(
                (stop == StoppingScreens::Stop::Kill ? "kill at screen " : "ALT-X at screen ") +
                std::to_string(at));
            fs::path root = dir.path() / ("run" + std::to_string(at));
            fs::remove_all(root);
            makeDatabases(root);
            pid_t pid = ::fork();
            if (pid == 0) {
                StoppingScreens stopping(stop, at);
                std::_Exit(mergeOnce(root, stopping) == MergeEnd::Quit ? 42 : 0);
            }
            int status = 0;
            ::waitpid(pid, &status, 0);
            if (stop == StoppingScreens::Stop::Kill)
                ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            else
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42);

            StoppingScreens rest;
            ASSERT_EQ(mergeOnce(root, rest), MergeEnd::Finished);
            // The screens answered before the stop are not asked again.
            EXPECT_EQ(rest.shown, whole.shown - at + 1);
            EXPECT_TRUE(directoryState(root / "cur") == expected);
        }
    }
}

}  // namespace
}  // namespace dbmerge::testing
