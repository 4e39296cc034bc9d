#pragma once
// Starting child programs: the navigation program and DBMERGE.
//
// On DOS the shell swapped itself out of memory so that the child had room;
// on Linux the child is a process of its own, and what is kept is what a
// pilot and the other programs can see: the search for the program, the
// child's environment, current directory and screen, the swap store with
// its name and place (holding the shell's saved screen while the child
// runs), and the 16-bit result. Expanded memory, the resident stub and the
// chain of memory blocks have no meaning here and are left out.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

// Results of execSwapped other than a child's end. A child that ran gives
// its exit code in the low byte and the kind of its end in the high byte: 0
// a normal end, 1 ended by SIGINT (the platform's Ctrl-Break), 2 by another
// signal (with the signal's number in the low byte), 3 a start that failed
// (with the host's error number in the low byte).
inline constexpr uint16_t kSwapStoreFailed = 256;
inline constexpr uint16_t kProgramNotFound = 512;

// The value of an environment variable, or an empty text.
std::string environmentLookup(std::string_view name);

// The replacement environment ("NAME=VALUE" texts): empty, as the start-up
// leaves it, so that children get the shell's own environment.
std::vector<std::string>& replacementEnvironment();

// Looks for the program as DOS did, and changes `name` to the host path of
// what was found. An empty name means COMSPEC. A name without an extension
// is tried with ".COM", then ".EXE"; in the current directory, then (unless
// the name holds a backslash or slash) in the directory of the running
// program and in each non-empty entry of PATH.
// Names match ignoring case, a ".COM" or ".EXE" name also finds the file
// named by its stem, and only files the user may execute count.
bool findProgram(std::string& name);

// Where the swap file goes: the directory named by TMP, else TEMP, else
// TMPDIR, ending in a backslash; empty (the current directory) when none is
// set, or when the one taken names no directory, or a directory that is
// read-only.
std::string swapDirectory();

// Runs the program with the command tail (its words become the child's
// arguments). Swap choice 0: nothing is swapped and the shell ends with
// status 0 when the child ends. Otherwise the shell parks `parked` (runChild:
// its saved screen) in the swap store for the time of the child, unless
// `memoryNeeded` is below the largest block DOS could give (65535
// paragraphs): then it runs without a swap. `useReplacementEnvironment`
// gives the child the replacement environment when that is not empty.
// A store that cannot be read back afterwards ends the program with a
// message and status 0, as a shell that cannot be swapped back in did.
uint16_t execSwapped(std::string_view program, std::string_view commandTail, int16_t swapChoice,
                     uint16_t memoryNeeded, bool useReplacementEnvironment,
                     std::vector<uint8_t>* parked = nullptr);

// The only way the shell starts a program: the pointer hidden, the screen
// saved under a frame over the whole of it, the toolkit suspended (the
// window hidden) while the child runs, and afterwards the screen exactly as
// it was and the pointer shown, whatever the child did. A program found
// nowhere is told on the screen for 4 s (showProgramNotFound); no other
// result is looked at.
void runChild(std::string_view program);

}  // namespace launcher
