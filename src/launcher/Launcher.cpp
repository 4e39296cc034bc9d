#include "launcher/Launcher.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dos/Environment.h"
#include "dos/HostPath.h"
#include "dos/OwnFiles.h"
#include "dos/Program.h"
#include "dos/RuntimeError.h"
#include "kit/Events.h"
#include "kit/Frame.h"
#include "kit/Screen.h"
#include "launcher/ProgramNotFound.h"
#include "launcher/SwapStore.h"

namespace launcher {
namespace {

// The largest block DOS can give, in paragraphs: the host always has room
// for a child, so only a request of this much asks for a swap.
constexpr uint16_t kLargestFreeBlock = 65535;

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// Step 4 of the search: the name as it stands when it has an extension,
// else with ".COM" and then ".EXE".
std::string tryName(const std::string& name, bool hasExtension) {
    if (hasExtension) return dos::executableFile({name});
    return dos::executableFile({name + ".COM", name + ".EXE"});
}

// The child's environment: VELTARIS_SCRIPT is the child's own script
// (VELTARIS_CHILD_SCRIPT) or none, so that a script of the shell never
// drives the child; everything else passes on.
std::vector<std::string> childEnvironment(std::vector<std::string> base) {
    auto named = [](const std::string& entry, std::string_view name) {
        return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
               entry[name.size()] == '=';
    };
    std::string childScript;
    for (const std::string& e : base)
        if (named(e, "VELTARIS_CHILD_SCRIPT"))
            childScript = e.substr(sizeof "VELTARIS_CHILD_SCRIPT");
    std::erase_if(base, [&](const std::string& e) {
        return named(e, "VELTARIS_SCRIPT") || named(e, "VELTARIS_CHILD_SCRIPT");
    });
    if (!childScript.empty()) base.push_back("VELTARIS_SCRIPT=" + childScript);
    return base;
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) out.emplace_back(text.substr(start, i - start));
    }
    return out;
}

uint16_t resultOf(const dos::ProgramEnd& end) {
    auto low = [](int code) { return static_cast<uint16_t>(code & 0xFF); };
    switch (end.kind) {
        case dos::ProgramEnd::Kind::Exited:
            return low(end.code);
        // The signal's number in the low byte keeps a signalled end apart
        // from 256 and 512, which a zero there would be.
        case dos::ProgramEnd::Kind::Signalled:
            return static_cast<uint16_t>((end.code == SIGINT ? 0x100 : 0x200) | low(end.code));
        case dos::ProgramEnd::Kind::NotStarted:
            break;
    }
    return static_cast<uint16_t>(0x300 | low(end.code));
}

// The saved screen is gone: the shell cannot go on showing what it was.
[[noreturn]] void cannotComeBack(const std::string& program, const SwapStore& store) {
    dos::runExitCleanups();
    std::fflush(stdout);
    std::fprintf(stderr,
                 "The screen kept in \"%s\" while %s ran cannot be read back (%s); the program "
                 "ends, nothing has been saved.\n",
                 store.fileName().c_str(), program.c_str(), std::strerror(store.error()));
    std::fflush(stderr);
    std::exit(0);
}

}  // namespace

std::string environmentLookup(std::string_view name) {
    return dos::environmentValue(name).value_or("");
}

std::vector<std::string>& replacementEnvironment() {
    static std::vector<std::string>* list = new std::vector<std::string>;
    return *list;
}

bool findProgram(std::string& name) {
    if (name.empty()) name = environmentLookup("COMSPEC");
    if (name.empty()) return false;
    // Positions count from 1, 0 when absent.
    auto position = [&](size_t at) { return at == std::string::npos ? 0 : at + 1; };
    size_t b = 0;
    for (size_t i = 0; i < name.size() && b == 0; ++i)
        if (isSeparator(name[i])) b = i + 1;
    size_t d = position(name.find('.'));
    if (d > 0 && d < b) {
        size_t later = name.find('.', b - 1);
        d = later == std::string::npos ? name.size() + 1 : later + 1;
    }
    if (d == name.size()) {
        name.pop_back();
        d = 0;
    }
    bool hasExtension = d > 0 && d < name.size();
    if (std::string found = tryName(name, hasExtension); !found.empty()) {
        name = found;
        return true;
    }
    if (b != 0) return false;
    // Beside the running program, as a Linux program finds its helpers,
    // then along PATH.
    std::vector<std::string> places = dos::searchPath();
    if (std::string own = dos::programDirectory(); !own.empty()) places.insert(places.begin(), own);
    for (const std::string& entry : places) {
        std::string candidate = entry;
        if (!isSeparator(candidate.back())) candidate += '/';
        candidate += name;
        // A name cut to fit would be another program's: too long is not found.
        if (candidate.size() >= PATH_MAX) continue;
        if (std::string found = tryName(candidate, hasExtension); !found.empty()) {
            name = found;
            return true;
        }
    }
    return false;
}

std::string swapDirectory() {
    std::string value = environmentLookup("TMP");
    if (value.empty()) value = environmentLookup("TEMP");
    // The Linux habit, when neither DOS name is set.
    if (value.empty()) value = environmentLookup("TMPDIR");
    if (value.empty()) return {};
    if (isSeparator(value.back())) value.pop_back();
    if (value.empty()) return "\\";  // the root
    // A directory part with no name after it names nothing.
    if (isSeparator(value.back())) return {};
    std::string path = dos::hostPath(value);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    // Read-only: no write permission for anyone, or none for this user.
    if ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK | X_OK) != 0) return {};
    return value + "\\";
}

uint16_t execSwapped(std::string_view program, std::string_view commandTail, int16_t swapChoice,
                     uint16_t memoryNeeded, bool useReplacementEnvironment,
                     std::vector<uint8_t>* parked) {
    std::string path(program);
    if (!findProgram(path)) {
        kit::NoteChildProgram(kProgramNotFound, program);
        return kProgramNotFound;
    }
    const std::vector<std::string>& replacement = replacementEnvironment();
    std::vector<std::string> environment = childEnvironment(
        useReplacementEnvironment && !replacement.empty() ? replacement
                                                          : dos::currentEnvironment());
    std::vector<std::string> arguments = words(commandTail);

    if (swapChoice == 0) {
        // The shell gives up its screen for good; the child's end is its end.
        dos::runExitCleanups();
        dos::runProgram(path, arguments, environment);
        std::fflush(stdout);
        std::exit(0);
    }
    std::vector<uint8_t> none;
    std::vector<uint8_t>& kept = parked ? *parked : none;
    SwapStore store;
    bool swapped = memoryNeeded >= kLargestFreeBlock;
    if (swapped) {
        if (!store.write(swapDirectory(), kept)) {
            kit::NoteChildProgram(kSwapStoreFailed, path);
            return kSwapStoreFailed;
        }
        kept.clear();
        kept.shrink_to_fit();
    }
    uint16_t result = resultOf(dos::runProgram(path, arguments, environment));
    if (swapped && !store.readBack(kept)) cannotComeBack(path, store);
    kit::NoteChildProgram(result, path);
    return result;
}

void runChild(std::string_view program) {
    kit::HideMouse();
    kit::Frame* whole = kit::OpenFrame(0, 0, kit::ScreenMaxX(), kit::ScreenMaxY());
    kit::SuspendKit();
    std::vector<uint8_t> screen = kit::TakeSavedPixels(whole);
    uint16_t result = execSwapped(program, "", 1, kLargestFreeBlock, false, &screen);
    kit::GiveBackSavedPixels(whole, std::move(screen));
    kit::ResumeKit();
    kit::DropFrame(whole);
    kit::ShowMouse();
    // Without a word the pilot would only see the menu come back.
    if (result == kProgramNotFound) showProgramNotFound(program);
}

}  // namespace launcher
