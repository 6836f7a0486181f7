// The README's launcher (scripts/run-client.sh) on this build's client and demo
// servers: the off-screen walk from the start scene to the main hub and on
// through the screens its buttons open, what the servers were asked on the way,
// the pictures of the screens; a walk whose game server is not there, and demo
// servers that can't start.
#include <gtest/gtest.h>

#include "DataFixtures.h"

#include "platform/CCImage.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <arpa/inet.h>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <regex>
#include <set>
#include <spawn.h>
#include <sstream>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace test_road {

USING_NS_CC;

namespace {

#ifdef ZR_CLIENT_BUILD_DIR

// The data bootstrap's requests in the order the loading layer sends them (as
// tests/Startup/test_scene_loading.cpp has them), as "id payload".
const char* const kBootstrap[] = {
    "10101 ", "11801 ", "13301 ", "10401 ", "14501 ", "10601 ", "10604 ", "10411 ", "10201 ", "10512 ",
    "10710 ", "10701 ", "12007 ", "12101 ", "10901 ", "11101 ", "11001 ", "10302 00000000", "11420 ",
    "11901 ", "11943 ", "11360 ", "11250 ", "12450 ", "11601 01", "11601 02", "10153 01", "10153 00",
    "10124 ", "10518 ", "10450 ", "10459 ", "10469 ", "10472 ", "12606 ", "12801 ", "11945 ", "10128 ",
    "12701 ", "12920 00", "13004 ", "13101 ", "11951 ", "11959 ", "11964 ", "13601 ", "13217 ", "13230 ",
    "13227 ", "13250 ", "13232 ", "13248 ", "13252 ", "13257 ", "13804 ", "13701 ", "13703 ", "13720 ",
    "13901 01", "14001 ", "14101 ", "14201 ", "14401 ", "14601 ", "14613 ",
};

// Splits at newlines and drops them. A last line without a newline still counts, a closing newline
// adds no empty line, and empty text gives an empty vector, so a count of lines is the count a
// reader would see.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The log lines of files the run looked for and did not find (pictures,
// sheets, frames, layouts and data files that a layout or the code names) and
// of layout properties the reader does not know.
std::string missingFileLines(const std::string& log)
{
    static const char* const kMarks[] = {
        "No file found at",       "image not found",       "' not found",         "CCSpriteFrameCache: can't read",
        "couldn't load texture", "CCBReader: can't load", "Get data from file(", "Unexpected property",
    };
    // The offending lines are returned as one text, so callers compare it with "" and a failure
    // prints the lines themselves.
    std::string missing;
    for (const std::string& l : linesOf(log))
        for (const char* mark : kMarks)
            if (l.find(mark) != std::string::npos) {
                // The break after the first mark keeps a line that carries two of them from being
                // listed twice.
                missing += l + "\n";
                break;
            }
    return missing;
}

// A walk's output: its step lines, in order, and the pictures they wrote.
struct Walk {
    // Road and count come from the walk's head line. Without that line they stay "" and 0, which
    // is why the tests compare count with the number of steps before they index by it.
    std::string road;
    size_t count = 0;                      // steps the road has
    std::vector<std::string> steps;        // "walk: i/N ..." lines
    std::vector<std::string> pictures;     // "NN-name" of each step, "" when not pictured
    std::string end;                       // the last line
};

// Sorts the output into three kinds of line. The head is tried first; a step line has a digit
// right after "walk: " and a slash somewhere; whatever else starts with "walk: " is taken as the
// end. Lines with another start, such as those of the button taps, are passed over.
Walk walkOf(const std::string& out)
{
    Walk w;
    const std::regex head(R"(walk: the (\S+) road, (\d+) steps, pictures in .+)");
    const std::regex picture(R"( -> (\d\d-[a-z0-9-]+)\.png)");
    for (const std::string& l : linesOf(out)) {
        std::smatch m;
        if (std::regex_match(l, m, head)) {
            w.road = m[1].str();
            // The pattern lets only digits into this group, so the conversion has a number to
            // read.
            w.count = std::stoul(m[2].str());
        } else if (l.compare(0, 6, "walk: ") == 0 && l.find('/') != std::string::npos && std::isdigit((unsigned char)l[6])) {
            w.steps.push_back(l);
            // An entry is added for a step without a picture too, so steps[i] and pictures[i]
            // belong together. From " -> 05-server-picked.png" the entry is "05-server-picked".
            w.pictures.push_back(std::regex_search(l, m, picture) ? m[1].str() : std::string());
        } else if (l.compare(0, 6, "walk: ") == 0) {
            // Each such line overwrites the one before, so the last one stands.
            w.end = l;
        }
    }
    return w;
}

// The index of the step pictured as "NN-name".
size_t pictured(const Walk& w, const std::string& name)
{
    // The step number and its dash are three characters, so "05-server-picked" is found as
    // "server-picked". A test can thus name a screen without knowing its place in the road. The
    // length check skips the empty entries, on which substr(3) would throw.
    for (size_t i = 0; i < w.pictures.size(); ++i)
        if (w.pictures[i].size() > 3 && w.pictures[i].substr(3) == name) return i;
    // The size stands for "not found"; callers assert that the index is below the count before
    // they use it.
    return w.pictures.size();
}

// True for directories as well as files. Any failure of stat counts as not there.
bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

struct LauncherRun {
    int status = -1;  // exit status; -1 when it had to be killed or crashed
    std::string out;
    std::string err;
};

// Runs the launcher with `args` and this build's programs, its run files in
// `runDir`; killed (by its process group) after `seconds`.
LauncherRun runLauncher(const std::vector<std::string>& args, const std::string& runDir, int seconds)
{
    // The early returns below hand back this untouched value: status -1 and empty output, which no
    // test takes for a run that ended by itself.
    LauncherRun run;
    // The two output files lie beside the run directory, not in it: a run in ".../walk" writes
    // ".../walk.out" and ".../walk.err". The tests that check what the launcher left in its
    // directory do not meet them.
    const std::string outPath = runDir + ".out", errPath = runDir + ".err";
    std::vector<std::string> all = {"/bin/bash", ZR_RUN_CLIENT_SCRIPT};
    all.insert(all.end(), args.begin(), args.end());
    // A walk taps every button of its screens when the run asks for it (the list of those left idle).
    const char* tapAll = std::getenv("ZR_WALK_TAP_ALL");
    // The list from the environment is added only to runs that walk and that do not bring a list
    // of their own, so the tests of the option itself keep the list they pass.
    if (tapAll && *tapAll && std::find(args.begin(), args.end(), "--walk") != args.end() &&
        std::find(args.begin(), args.end(), "--walk-tap-all") == args.end())
        all.insert(all.end(), {"--walk-tap-all", tapAll});
    // The pointers lead into the strings of `all`, so that vector must not change from here until
    // the spawn. The null entry ends the list, as exec requires.
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(&a[0]);
    argv.push_back(nullptr);

    // The child gets a copy of this process's environment with some names replaced. The copy is
    // changed, not the environment of the test process, so one run leaves nothing behind for the
    // next.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        // Each length counts the equals sign, so only these exact names match. The two ZR_ names
        // are dropped because they are appended below, which leaves one value of each; without the
        // two display names the programs inherit no window system to open on.
        if (v.compare(0, 16, "ZR_CLIENT_BUILD=") == 0 || v.compare(0, 11, "ZR_RUN_DIR=") == 0 ||
            v.compare(0, 8, "DISPLAY=") == 0 || v.compare(0, 16, "WAYLAND_DISPLAY=") == 0)
            continue;
        env.push_back(v);
    }
    env.push_back(std::string("ZR_CLIENT_BUILD=") + ZR_CLIENT_BUILD_DIR);
    env.push_back("ZR_RUN_DIR=" + runDir);
    // The same device time every day, unless the run is given one (a road needing
    // its own takes that in any case).
    if (!std::getenv("ZR_DEVICE_TIME")) env.push_back("ZR_DEVICE_TIME=2026-12-24 12:00");
    // As with argv, these point into the strings of `env`, which stays unchanged until the spawn.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);

    // Both ends are close-on-exec, so the launcher inherits neither under its own number. The copy
    // made on descriptor 3 below does not carry that flag and is the one its children keep.
    int done[2];
    if (pipe2(done, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is /dev/null, so nothing in the run can wait for a keyboard. The output files
    // are truncated, so a repeated run does not read what an earlier one wrote.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The write end stays open in the launcher and its children: its closing tells they are all gone.
    posix_spawn_file_actions_adddup2(&actions, done[1], 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Group 0 means a new process group whose number is the child's own pid. The kill by negative
    // pid further down relies on it to reach the launcher's children and not the test itself.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = -1;
    // posix_spawn returns its error instead of setting errno, and pid may be left unset on
    // failure, so it is put back to -1 for the check below.
    if (posix_spawn(&pid, "/bin/bash", &actions, &attr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The parent's own write end has to go: while it is open, the pipe could never report that the
    // launcher and its children are gone.
    close(done[1]);
    if (pid <= 0) {
        close(done[0]);
        return run;
    }

    int status = 0;
    bool ended = false;
    // The steady clock is used so that a change of the system time neither shortens nor stretches
    // the limit.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!ended) {
        // Asks without blocking. The status may be collected only once, so the flag set here also
        // keeps the code after the loop from waiting for the same pid again.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        // The pipe serves as the sleep between two looks at the child. It wakes the loop when the
        // last write end closes; the cap of 200 ms makes the loop look again even if some child
        // outlives the launcher and still holds the pipe.
        pollfd p = {done[0], POLLIN, 0};
        poll(&p, 1, (int)std::min<long long>(left.count(), 200));
    }
    if (!ended) {
        // The negative pid addresses the whole group, so servers and client end together with the
        // launcher. The blocking wait after it collects the killed child, so no zombie is left.
        kill(-pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    close(done[0]);
    // A run over its limit gives -1 even though the wait after the kill filled in a status; so
    // does one ended by a signal. Only a launcher that exited by itself reports its own code.
    run.status = ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read only after the launcher has ended or been killed, so its own lines are complete.
    run.out = zrtest::ReadFileBytes(outPath);
    run.err = zrtest::ReadFileBytes(errPath);
    return run;
}

// A loopback port that takes no connection while the socket is held: bound, never listening.
struct ClosedPort {
    int fd = -1;
    // Stays 0 when the socket can't be bound, and the test asserts that it is above 0 before it
    // uses it.
    int port = 0;
    // The address is bound with port 0, so the system picks a free one, and getsockname reads back
    // which. As listen is not called, a connection to it is refused.
    ClosedPort()
    {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr = {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (bind(fd, (sockaddr*)&addr, sizeof addr) == 0 && getsockname(fd, (sockaddr*)&addr, &len) == 0)
            port = ntohs(addr.sin_port);
    }
    // The descriptor is held for the object's whole life; once it is closed, the system may give
    // the port to another program, which might then answer.
    ~ClosedPort()
    {
        if (fd >= 0) close(fd);
    }
};

// A picture: its size, how many colours it has, and its pixels.
struct Picture {
    int width = 0, height = 0;
    // Four bytes for each pixel, with alpha last. Empty when the picture could not be read.
    std::vector<unsigned char> rgba;
    // A sample, not a full count: it looks at one pixel in seven and stops at 1000 colours. Of 640
    // by 960 pixels it reads at most 87772. That is enough for the tests, which ask only for more
    // than 16 to tell a drawn screen from a blank one. Alpha is left out.
    size_t colours() const
    {
        std::set<unsigned int> seen;
        for (size_t i = 0; i + 3 < rgba.size() && seen.size() < 1000; i += 4 * 7)
            seen.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
        return seen.size();
    }
    // Share of pixels whose colour differs by more than a little from `other`'s.
    double differenceFrom(const Picture& other) const
    {
        // Pictures of unequal size, or an empty one, count as wholly different. An unreadable
        // picture therefore passes a check for difference, and it is the check on its colours that
        // catches it.
        if (other.rgba.size() != rgba.size() || rgba.empty()) return 1.0;
        size_t differ = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            int d = std::abs(rgba[i] - other.rgba[i]) + std::abs(rgba[i + 1] - other.rgba[i + 1]) +
                    std::abs(rgba[i + 2] - other.rgba[i + 2]);
            // The three channel differences are added up. A pixel whose channels each move by 8
            // sums to 24 and still counts as equal; one step more in any channel makes 25 and
            // counts as different. This keeps slight shading from passing for a new screen.
            if (d > 24) ++differ;
        }
        return (double)differ / (double)(rgba.size() / 4);
    }
};

// A file that is not there or can't be decoded gives a Picture of size 0 without pixels. Its
// colour count is 0, so the "looks blank" checks fail on it.
Picture load(const std::string& path)
{
    Picture p;
    CCImage* image = new CCImage();
    if (image->initWithImageFileThreadSafe(path.c_str(), CCImage::kFmtPng) && ccImageToRGBA(image, p.rgba)) {
        p.width = image->getWidth();
        p.height = image->getHeight();
    }
    // The image came from new and belongs to this function alone, so it is released on both paths;
    // the pixels were copied out before.
    image->release();
    return p;
}

// The record's lines: "HTTP METHOD PATH STATUS" for the account server, "ID PAYLOAD" for game frames.
struct Record {
    std::vector<std::string> http;
    std::vector<std::string> frames;  // heartbeats left out; "id payload", payload "" when empty
};

// Tries the HTTP form first, then the game frame form. Both lists keep the order of the record,
// and the tests' checks of what was asked before what rest on that.
Record readRecord(const std::string& path)
{
    Record r;
    const std::regex http(R"(\S+Z HTTP (\S+) (\S+) (\d+))");
    const std::regex frame(R"(\S+Z (\d+) (\S+))");
    for (const std::string& l : linesOf(zrtest::ReadFileBytes(path))) {
        std::smatch m;
        if (std::regex_match(l, m, http)) {
            r.http.push_back(m[1].str() + " " + m[2].str() + " " + m[3].str());
        } else if (std::regex_match(l, m, frame)) {
            // Heartbeats come by the clock and would shift the positions the tests read, such as
            // frames[0] and frames[1].
            if (m[1].str() == "10013") continue;
            // The record writes "-" for an empty payload. Here it becomes an empty text after the
            // space, so a bare request reads "10101 " with a trailing blank, just as the bootstrap
            // table spells it.
            r.frames.push_back(m[1].str() + " " + (m[2].str() == "-" ? std::string() : m[2].str()));
        } else {
            // A line of neither form is kept as a frame instead of dropped, so the exact
            // comparisons of the bootstrap show it.
            r.frames.push_back("<unreadable: " + l + ">");
        }
    }
    return r;
}

// Compares whole lines and gives the first match, or the size when there is none. In an order
// check a < b an absent a fails by itself, but an absent b passes; that is why the tests also
// check the later index against the size.
size_t indexOf(const std::vector<std::string>& lines, const std::string& wanted)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == wanted) return i;
    return lines.size();
}

std::string freshDir(const std::string& name)
{
    const std::string dir = zrtest::DataFixtureDir() + name;
    // Writing an empty file into the directory is what brings it about. The returned path has no
    // closing slash, so names can be appended to it both as a suffix and as a child.
    zrtest::WriteDataFile(name + "/.keep", "");
    return dir;
}

// The account part of the shipped scenario with its game server moved to `port`.
std::string scenarioWithGameServerOn(int port)
{
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(zrtest::ReadFileBytes(ZR_DEMO_SCENARIO));
    // A scenario that can't be parsed gives an empty text, which is then written as the overlay.
    if (!Json::parseFromStream(builder, in, &root, &errors)) return std::string();
    Json::Value overlay(Json::objectValue);
    // The request list is left empty, so the overlay changes only the account part and brings no
    // game replies of its own.
    overlay["requests"] = Json::Value(Json::arrayValue);
    overlay["account"] = root["account"];
    // The new port goes to each server of the list, so it makes no difference which one the walk
    // picks.
    for (Json::Value& server : overlay["account"]["servers"]) server["port"] = port;
    return Json::writeString(Json::StreamWriterBuilder(), overlay);
}

// Walks `road` from the start scene to the hub and through the screens it
// opens: every step after the hub taps on, each pictured screen in `opened`
// is the one its button opens, every request is answered, every picture
// shows its screen and every tap changes what is seen.
// `overlay`: a scenario of the demo folder laid over the shipped one, or empty.
void walkRoadFromTheHub(const std::string& road, const std::vector<std::pair<std::string, std::string>>& opened,
                        const std::string& overlay = std::string())
{
    // The road's name is also the name of its directory, so two tests walking the same road
    // through this function would share one.
    const std::string run = freshDir(road);
    const std::string pictures = run + "/pictures";
    std::vector<std::string> args = {"--walk", pictures, "--walk-road", road, "--video-seconds", "0.2"};
    if (!overlay.empty()) {
        // The folder is the scenario's path up to its last slash; the overlay is a bare file name
        // in that folder. The option is put in front of the walk's own arguments.
        const std::string demo = std::string(ZR_DEMO_SCENARIO).substr(0, std::string(ZR_DEMO_SCENARIO).rfind('/'));
        args.insert(args.begin(), {"--scenario", demo + "/" + overlay});
    }
    // 600 seconds is the limit for the whole run. The assertion ends this function at once, as the
    // checks below would only repeat the failure on output that is cut short.
    LauncherRun r = runLauncher(args, run, 600);
    ASSERT_EQ(0, r.status) << r.out << r.err;
    EXPECT_EQ("", missingFileLines(r.err));

    // To the hub as the player road goes; every step after it taps on but the last.
    const Walk w = walkOf(r.out);
    EXPECT_EQ(road, w.road);
    // The head line's count must agree with the step lines found. From here on the count is used
    // as the bound for both steps and pictures.
    ASSERT_EQ(w.count, w.steps.size()) << r.out;
    // Index 7 is the eighth step, printed as 8/N. The seven before it are the way in, which this
    // function does not look at line by line.
    const size_t hub = 7;
    ASSERT_GT(w.count, hub) << r.out;
    // A result of 0 from find means "starts with". The bracket is left open in the text, so a hub
    // with a further layer named after ZR_SceneMain fits as well.
    EXPECT_EQ(0u, w.steps[hub].find("walk: 8/" + std::to_string(w.count) + " main hub (ZR_SceneMain")) << w.steps[hub];
    for (size_t i = hub + 1; i < w.count; ++i) {
        // The number in the line is i + 1, so a step out of order fails here. A picture and typed
        // text are optional; the tap is demanded of each step but the last, which has nowhere
        // further to go.
        const std::regex line("walk: " + std::to_string(i + 1) + "/" + std::to_string(w.count) +
                              R"( .+ \(.+\) reached in \d+ frames, (settled in|gone after) \d+( -> \d\d-[a-z0-9-]+\.png)?(; typed ".+")?)" +
                              (i + 1 < w.count ? "; tapped .+" : ""));
        EXPECT_TRUE(std::regex_match(w.steps[i], line)) << w.steps[i];
    }
    EXPECT_TRUE(std::regex_match(w.end, std::regex(R"(walk: reached the main hub at the end of the road in \d+ frames, resident memory [0-9.]+ MiB)")))
        << w.end;

    // Each screen is the one its button opens.
    for (const auto& o : opened) {
        const size_t i = pictured(w, o.first);
        // An assertion, not an expectation: a name that was not pictured gives an index past the
        // end, and the next line would read beyond the steps.
        ASSERT_LT(i, w.count) << o.first;
        // A part of the line is enough. ZR_LayerResultHuaRong would thus also be found in a line
        // with ZR_LayerResultHuaRong2, so the longer name is the stricter one. The order of the
        // rows in the table is not checked.
        EXPECT_NE(std::string::npos, w.steps[i].find(o.second)) << w.steps[i];
    }

    // Every request was answered; every picture shows its screen, and every
    // tap from the hub on changes what is seen.
    const std::string serverLog = zrtest::ReadFileBytes(run + "/server.log");
    // The server's log names a request it has no reply for, so a screen that opened but asked
    // something unknown is caught too.
    EXPECT_EQ(std::string::npos, serverLog.find("no answer for request")) << serverLog;
    std::vector<Picture> shots;
    std::vector<std::string> names;
    for (size_t i = hub; i < w.pictures.size(); ++i) {
        // Steps without a picture are skipped, so the comparison below is between one picture and
        // the last one taken before it, which may lie several steps back.
        if (w.pictures[i].empty()) continue;
        shots.push_back(load(pictures + "/" + w.pictures[i] + ".png"));
        names.push_back(w.pictures[i]);
        EXPECT_GT(shots.back().colours(), 16u) << names.back() << " looks blank";
    }
    // More than a tenth of the pixels must differ: for 640 by 960 that is over 61440. It catches a
    // tap that did nothing, even when the step line looks right.
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_GT(shots[i].differenceFrom(shots[i - 1]), 0.1) << names[i] << " is much like " << names[i - 1];
}

#endif  // ZR_CLIENT_BUILD_DIR

}  // namespace

#ifdef ZR_CLIENT_BUILD_DIR

TEST(Road, TheWalkGoesFromTheStartSceneToTheHubAndPicturesEveryScene)
{
    const std::string run = freshDir("walk");
    const std::string pictures = run + "/pictures";
    // No road is named here, and the head line must then say "player": this also checks what the
    // walk does by default.
    LauncherRun r = runLauncher({"--walk", pictures, "--video-seconds", "0.2"}, run, 600);
    ASSERT_EQ(0, r.status) << r.out << r.err;
    EXPECT_EQ("", missingFileLines(r.err));

    // One line per step, in the road's order, then the arrival.
    const Walk w = walkOf(r.out);
    EXPECT_EQ("player", w.road);
    // More than eight steps are needed, as the eight names of the way in are followed by at least
    // one tap out of the hub.
    ASSERT_GT(w.count, 8u) << r.out;
    ASSERT_EQ(w.count, w.steps.size()) << r.out;
    const char* const start[] = {"start scene", "version check", "first login with the server list", "server chooser",
                                 "first login, server picked", "loading", "login notice board", "main hub"};
    for (size_t i = 0; i < w.count; ++i) {
        // The first eight steps are checked by their exact names; from the ninth on any name will
        // do here, and the table of opened screens further down checks the classes instead.
        const std::string name = i < 8 ? std::string(start[i]) : std::string(".+");
        // On the way in, text after the picture is optional; past the hub a tap is demanded, and
        // the last step must have none.
        const std::regex line("walk: " + std::to_string(i + 1) + "/" + std::to_string(w.count) + " " + name +
                              R"( \(.+\) reached in \d+ frames, (settled in|gone after) \d+( -> \d\d-[a-z0-9-]+\.png)?)" +
                              (i < 8 ? "(; .+)?" : i + 1 < w.count ? "; tapped .+" : ""));
        EXPECT_TRUE(std::regex_match(w.steps[i], line)) << w.steps[i];
    }
    EXPECT_TRUE(std::regex_match(w.end, std::regex(R"(walk: reached the main hub at the end of the road in \d+ frames, resident memory [0-9.]+ MiB)")))
        << w.end;
    EXPECT_NE(std::string::npos, w.steps[7].find("ZR_SceneMain")) << w.steps[7];
    // Each screen from the hub on is the one its button opens.
    const char* const opened[][2] = {{"roster", "ZR_NodeGerList"},     {"general-detail", "ZR_LayerGerDetail"},
                                     {"general-sell", "ZR_LayerGerSell"}, {"equip-bag", "ZR_LayerListEquip"},
                                     {"item-detail", "ZR_LayerItemDetail"}, {"treasure-bag", "ZR_LayerListTreasure"},
                                     {"other-items", "ZR_LayerListOther"}, {"box-chooser", "ZR_LayerBoxOpenChoose"},
                                     {"settings", "ZR_LayerSettingMain"}, {"handbook", "ZR_LayerShowPic"},
                                     {"campaign-normal", "ZR_LayerNormal"},
                                     {"dungeons-normal", "ZR_NodeDowninfo"},
                                     {"battle", "ZR_SceneGame"},
                                     {"battle-result", "ZR_LayerResultPve"},
                                     {"sweep-confirm", "message box"},
                                     {"sweep", "ZR_LayerSweep"},
                                     {"campaign-advance", "ZR_LayerAdvance"},
                                     {"dungeons-advance", "ZR_LayerNodeDownInfoAdvance"},
                                     {"campaign-hard", "ZR_LayerHard"},
                                     {"dungeons-hard", "ZR_LayerNodeDownInfoHard"},
                                     {"role-detail", "ZR_LayerRoleDetail"},
                                     {"pve-menu", "ZR_LayerPveCommand"},
                                     {"pvp-menu", "ZR_LayerPvpCommand"},
                                     {"strength-advice", "ZR_LayerAutoMatic"},
                                     {"reward-one", "ZR_LayerRewardOne"},
                                     {"share-dialog", "ZR_LayerWeiboShare"},
                                     {"reward-more", "ZR_LayerRewardMore"},
                                     {"item-sale", "ZR_LayerListItemSale"},
                                     {"multi-box", "ZR_LayerMultiBoxShow"},
                                     {"equipment", "ZR_LayerGerEquipment"},
                                     {"equip-change", "ZR_LayerListEquipChange"},
                                     {"lineup-picker", "ZR_NodeGerList"},
                                     {"lineup", "ZR_LayerGerTeam"},
                                     {"equipment-lieutenant", "ZR_LayerGerEquipment"},
                                     {"lieutenant-help", "ZR_LayerGerAidHelp"},
                                     {"lieutenant-batch-waiting", "message box"},
                                     {"lieutenant-batch", "ZR_LayerAidGerBatBox"},
                                     {"lieutenant-box", "ZR_LayerAidGerBox"},
    };
    for (const auto& o : opened) {
        // Found by picture name, so steps can be added to the road without a change to the table.
        const size_t i = pictured(w, o[0]);
        ASSERT_LT(i, w.count) << o[0];
        EXPECT_NE(std::string::npos, w.steps[i].find(o[1])) << w.steps[i];
    }

    // The account server: the activation ping, the resource version file, the
    // channel login, then the server choice and the device record.
    Record record = readRecord(run + "/server-record.txt");
    const std::vector<std::string>& http = record.http;
    const size_t version = indexOf(http, "GET /xj/MiniVer.xml 200"), login = indexOf(http, "GET /loginqd 200");
    EXPECT_LT(indexOf(http, "GET /active 200"), http.size());
    // Only the order is compared. The version file before the login also shows that the file was
    // asked at all, and the login itself is checked against the size in the next line.
    EXPECT_LT(version, login);
    EXPECT_LT(login, http.size());
    EXPECT_LT(login, indexOf(http, "GET /select 200"));
    EXPECT_LT(indexOf(http, "GET /select 200"), http.size());
    EXPECT_LT(login, indexOf(http, "GET /record_dev 200"));
    EXPECT_LT(indexOf(http, "GET /record_dev 200"), http.size());
    // The last four characters are a blank and the status, so a request of any path that was
    // refused shows up.
    for (const std::string& h : http) EXPECT_EQ(" 200", h.substr(h.size() - 4)) << h;

    // The game server: the version check, the account login, then the
    // bootstrap in its table's order (the arena list 10801 follows the role
    // record's reply wherever it lands).
    const std::vector<std::string>& frames = record.frames;
    // The next two lines read the first two frames, so this has to stop the test when there are
    // fewer.
    ASSERT_GE(frames.size(), 2u);
    // The payload is a two-byte length, 0005, and then the five characters 31 2E 30 2E 30.
    EXPECT_EQ("12301 0005312E302E30", frames[0]);  // "1.0.0"
    // Only the id is compared, the first five characters; what the login carries is left open.
    EXPECT_EQ("10001", frames[1].substr(0, 5));
    std::vector<std::string> bootstrap;
    // Starts after the version check and the login and gathers as many frames as the table has
    // rows. The arena list is stepped over because its place depends on when a reply arrives;
    // frames after the bootstrap are not read.
    for (size_t i = 2; i < frames.size() && bootstrap.size() < sizeof(kBootstrap) / sizeof(kBootstrap[0]); ++i)
        if (frames[i] != "10801 ") bootstrap.push_back(frames[i]);
    EXPECT_EQ(std::vector<std::string>(std::begin(kBootstrap), std::end(kBootstrap)), bootstrap);
    // The arena list may not come before the role record is asked for, and the next line makes
    // sure that it came at all.
    EXPECT_LT(indexOf(frames, "10101 "), indexOf(frames, "10801 "));
    EXPECT_LT(indexOf(frames, "10801 "), frames.size()) << "no arena list asked";
    // Every request of the road was answered.
    const std::string serverLog = zrtest::ReadFileBytes(run + "/server.log");
    EXPECT_EQ(std::string::npos, serverLog.find("no answer for request")) << serverLog;

    // Every scene's picture shows the scene: the game's portrait frame, not
    // one flat colour; the hub looks unlike the loading over the login.
    std::vector<Picture> shots;
    std::vector<std::string> names;
    // Unlike the walk through the other roads, this takes the pictures from the first step on, so
    // the way in is checked as well.
    for (const std::string& name : w.pictures) {
        if (name.empty()) continue;
        Picture p = load(pictures + "/" + name + ".png");
        EXPECT_EQ(640, p.width) << name;
        EXPECT_EQ(960, p.height) << name;
        EXPECT_GT(p.colours(), 16u) << name << " looks blank";
        shots.push_back(p);
        names.push_back(name);
    }
    // The fixed indices below reach up to 7. They fit the steps of the same number because the
    // pictures of the first eight steps are expected to be there.
    ASSERT_GE(shots.size(), 8u);
    // Index 7 is the hub and index 5 the loading. Half of the pixels must differ, since a whole
    // scene has been replaced; the chooser, which opens over the login, is held to a fifth.
    EXPECT_GT(shots[7].differenceFrom(shots[5]), 0.5) << "the hub's picture is much like the loading's";
    EXPECT_GT(shots[3].differenceFrom(shots[2]), 0.2) << "the server chooser does not show over the first login";
    EXPECT_GT(shots[6].differenceFrom(shots[5]), 0.5) << "the notice board does not show";
    // From the hub on, every tap changes the picture.
    for (size_t i = 8; i < shots.size(); ++i)
        EXPECT_GT(shots[i].differenceFrom(shots[i - 1]), 0.1) << names[i] << " is much like " << names[i - 1];

    // The run's log: a line per screen change in the road's order, nothing
    // per frame, no secret of the login.
    const std::string log = r.err;
    std::vector<std::string> screens;
    for (const std::string& l : linesOf(log))
        if (l.compare(0, 16, "zr_log_ screen: ") == 0) screens.push_back(l.substr(16));
    const char* const order[] = {"ZR_SceneStart", "ZR_LayerVersionCheck", "ZR_LayerFirstLogin", "ZR_SceneServerList",
                                 "ZR_LayerFirstLogin", "ZR_SceneLoading", "ZR_LoginNotice", "ZR_SceneMain"};
    // The index only moves forward, so the names must turn up in this order, while other lines may
    // lie between them. It stays on the line it found; the first login can still be asked for
    // twice because the server list stands between.
    size_t at = 0;
    for (const char* wanted : order) {
        while (at < screens.size() && screens[at].find(wanted) == std::string::npos) ++at;
        EXPECT_LT(at, screens.size()) << "no screen line with " << wanted << " in its place\n" << log;
    }
    // Two equal lines in a row would mean that a line is written without a change of screen.
    for (size_t i = 1; i < screens.size(); ++i) EXPECT_NE(screens[i - 1], screens[i]) << log;
    // The bound grows with the road: 50 steps allow fewer than 40 + 200 = 240 lines. Logging once
    // per frame would go far beyond it.
    EXPECT_LT(linesOf(log).size(), 40 + 4 * w.count) << "a few lines per step of the walk\n" << log;
    EXPECT_EQ(std::string::npos, log.find("demo-session")) << "the channel session is logged";
    EXPECT_EQ(std::string::npos, log.find("loginqd?")) << "a request's query is logged";
    // The channel session is kept in the credential store only.
    const std::string defaults = zrtest::ReadFileBytes(run + "/writable/UserDefault.xml");
    // Shows first that the settings file was written and read, so that the absence checked in the
    // next line means something.
    EXPECT_NE(std::string::npos, defaults.find("LastWeiboType")) << defaults;
    EXPECT_EQ(std::string::npos, defaults.find("demo-session")) << defaults;
    // The counterpart of the two absences above: the session is kept, but here.
    EXPECT_NE(std::string::npos, zrtest::ReadFileBytes(run + "/writable/credentials/LastLogin").find("demo-session"));
}

TEST(Road, TheReconnectRoadLosesTheConnectionAndComesBackToTheHub)
{
    const std::string run = freshDir("reconnect");
    const std::string pictures = run + "/pictures";
    const std::string overlay = std::string(ZR_DEMO_SCENARIO).substr(0, std::string(ZR_DEMO_SCENARIO).rfind('/')) +
                                "/reconnect.json";
    // The overlay is named ahead of the walk, and the limit is half of the longer roads'.
    LauncherRun r = runLauncher({"--scenario", overlay, "--walk", pictures, "--walk-road", "reconnect",
                                 "--video-seconds", "0.2"},
                                run, 300);
    ASSERT_EQ(0, r.status) << r.out << r.err;
    EXPECT_EQ("", missingFileLines(r.err));

    // To the hub as the player road goes, then through the loss; every step
    // after the hub taps on, but the reconnect scene, where the player waits.
    const Walk w = walkOf(r.out);
    EXPECT_EQ("reconnect", w.road);
    ASSERT_EQ(w.count, w.steps.size()) << r.out;
    // Here the hub is again the eighth step. The other two are found by the names of their
    // pictures, so they move along when the road before them grows.
    const size_t hub = 7, prompt = pictured(w, "reconnect-prompt"), scene = pictured(w, "reconnect");
    ASSERT_GT(w.count, hub + 1) << r.out;
    EXPECT_EQ(0u, w.steps[hub].find("walk: 8/" + std::to_string(w.count) + " main hub (ZR_SceneMain")) << w.steps[hub];
    ASSERT_LT(prompt, w.count) << r.out;
    // The reconnect scene must follow the prompt directly, with no step between them. Both indices
    // are then used below to read neighbours.
    ASSERT_EQ(prompt + 1, scene) << r.out;
    for (size_t i = hub + 1; i < w.count; ++i) {
        // Two kinds of step have no tap: the reconnect scene, which goes on by itself, and the
        // last one.
        const bool taps = i != scene && i + 1 < w.count;
        const std::regex line("walk: " + std::to_string(i + 1) + "/" + std::to_string(w.count) +
                              R"( .+ \(.+\) reached in \d+ frames, (settled in|gone after) \d+( -> \d\d-[a-z0-9-]+\.png)?)" +
                              (taps ? "; tapped .+" : ""));
        EXPECT_TRUE(std::regex_match(w.steps[i], line)) << w.steps[i];
    }
    // The prompt over the screen the road was on, its button taken, a press beneath it held.
    EXPECT_NE(std::string::npos, w.steps[prompt].find("ZR_LayerGerDetail")) << w.steps[prompt];
    // The same line must name both the detail layer and the message box: the prompt lies over the
    // screen and has not replaced it.
    EXPECT_NE(std::string::npos, w.steps[prompt].find("message box")) << w.steps[prompt];
    EXPECT_NE(std::string::npos, w.steps[prompt].find("; tapped the prompt's button (确定); a press beneath held"))
        << w.steps[prompt];
    EXPECT_NE(std::string::npos, w.steps[scene].find("(ZR_SceneReconnect > ZR_SceneLoading)")) << w.steps[scene];
    EXPECT_TRUE(std::regex_match(w.end, std::regex(R"(walk: reached the main hub at the end of the road in \d+ frames, resident memory [0-9.]+ MiB)")))
        << w.end;

    // The server closed the connection after the detail's reply; the client
    // came back on a new one with the version check, the account login and
    // the whole bootstrap, without asking the account server again.
    const std::string serverLog = zrtest::ReadFileBytes(run + "/server.log");
    // This proves that the connection was cut by the server at the planned request, so the rest of
    // the test does not rest on some other loss.
    EXPECT_NE(std::string::npos, serverLog.find("zr_demo_server: closed the connection after request 10416")) << serverLog;
    EXPECT_EQ(std::string::npos, serverLog.find("no answer for request")) << serverLog;
    Record record = readRecord(run + "/server-record.txt");
    // Exactly one login at the account server: the way back uses what the client already holds.
    EXPECT_EQ(1, std::count(record.http.begin(), record.http.end(), "GET /loginqd 200"));
    const std::vector<std::string>& frames = record.frames;
    // The last frame before the cut. What came after it belongs to the second connection.
    const size_t cut = indexOf(frames, "10416 00000000000186A4");
    // Two more frames are read right behind the cut, so they have to exist.
    ASSERT_LT(cut + 2, frames.size());
    // The request is not sent again after the reconnect; its reply had already arrived.
    EXPECT_EQ(1, std::count(frames.begin(), frames.end(), "10416 00000000000186A4"));
    // One version check for each of the two connections.
    EXPECT_EQ(2, std::count(frames.begin(), frames.end(), "12301 0005312E302E30"));
    EXPECT_EQ("12301 0005312E302E30", frames[cut + 1]);
    EXPECT_EQ("10001", frames[cut + 2].substr(0, 5));
    std::vector<std::string> bootstrap;
    // The same gathering as for a first start, but from the third frame after the cut, behind the
    // version check and the login. The whole table is expected again, so the client may not keep
    // old data and skip parts.
    for (size_t i = cut + 3; i < frames.size() && bootstrap.size() < sizeof(kBootstrap) / sizeof(kBootstrap[0]); ++i)
        if (frames[i] != "10801 ") bootstrap.push_back(frames[i]);
    EXPECT_EQ(std::vector<std::string>(std::begin(kBootstrap), std::end(kBootstrap)), bootstrap);

    // The pictures: each shows its screen, and the prompt, the reconnect scene
    // and the notice board each change what is seen.
    for (const std::string& name : w.pictures)
        if (!name.empty()) EXPECT_GT(load(pictures + "/" + name + ".png").colours(), 16u) << name << " looks blank";
    // An unpictured step has an empty name, and the loads below would then look for a file called
    // ".png".
    ASSERT_NE("", w.pictures[prompt - 1]);
    ASSERT_NE("", w.pictures[scene + 1]);
    const Picture before = load(pictures + "/" + w.pictures[prompt - 1] + ".png");
    const Picture shown = load(pictures + "/" + w.pictures[prompt] + ".png");
    const Picture waiting = load(pictures + "/" + w.pictures[scene] + ".png");
    const Picture board = load(pictures + "/" + w.pictures[scene + 1] + ".png");
    // A tenth is enough for the prompt, which covers only part of the detail; the two scene
    // changes after it must alter more than half of the picture.
    EXPECT_GT(shown.differenceFrom(before), 0.1) << "the prompt does not show over the general detail";
    EXPECT_GT(waiting.differenceFrom(shown), 0.5) << "the reconnect scene looks like the prompt";
    EXPECT_GT(board.differenceFrom(waiting), 0.5) << "the notice board looks like the reconnect scene";

    // The screens in the log: the detail, the reconnect scene, the notice board, the hub.
    std::vector<std::string> screens;
    for (const std::string& l : linesOf(r.err))
        if (l.compare(0, 16, "zr_log_ screen: ") == 0) screens.push_back(l.substr(16));
    // The search goes forward only. The detail is looked for first, so the hub that is found at
    // the end is the one after the reconnect and not the first arrival.
    size_t at = 0;
    for (const char* wanted : {"ZR_LayerGerDetail", "ZR_SceneReconnect", "ZR_LoginNotice", "ZR_SceneMain"}) {
        while (at < screens.size() && screens[at].find(wanted) == std::string::npos) ++at;
        EXPECT_LT(at, screens.size()) << "no screen line with " << wanted << " in its place\n" << r.err;
    }
}

TEST(Road, TheTrainingRoadGoesThroughTheGeneralTrainingScreens)
{
    // Several picture names share a class, since the road comes back to the same screen after a
    // change: the titles before and after the promotion, the composing before and after its gain.
    // The check that neighbouring pictures differ is what tells them apart.
    walkRoadFromTheHub("training", {
        {"ger-titles", "ZR_LayerGerLetters"},
        {"ger-titles-picker", "ZR_NodeGerList"},
        {"ger-titles-general", "ZR_LayerGerLetters"},
        {"ger-titles-promoted", "ZR_LayerGerLetters"},
        {"ger-levelup", "ZR_LayerGerUpdate"},
        {"ger-levelup-food", "ZR_NodeUpdateGerList"},
        {"ger-levelup-fed", "ZR_LayerGerUpdate"},
        {"ger-compose", "ZR_LayerGerUnion"},
        {"ger-compose-gain", "ZR_LayerRewardOne"},
        {"ger-compose-after", "ZR_LayerGerUnion"},
        {"ger-rankup", "ZR_LayerGerEnhance"},
        {"ger-rankup-done", "ZR_LayerGerEnhance"},
        {"ger-ascension", "ZR_LayerGerEnhanceSpecial"},
        {"ger-divining-tip", "ZR_LayerNewFuncTipDivine"},
        {"ger-stars", "ZR_LayerStarGer"},
        {"ger-stars-help", "ZR_LayerStarGerHelp"},
        {"ger-stars-refreshed", "ZR_LayerStarGer"},
    });
}

TEST(Road, TheUpgradeRoadGoesThroughTheItemUpgradeScreensAndARobbingFight)
{
    // The forge ends on the rank-up layer again, so "equip-forged" expects the class of
    // "equip-rankup" and not that of the forge. The robbing fight runs in the same battle scene as
    // the other roads' fights.
    walkRoadFromTheHub("upgrade", {
        {"equip-levelup", "ZR_LayerItemUpdate"},
        {"equip-levelup-step", "ZR_LayerItemUpdate"},
        {"equip-levelup-done", "ZR_LayerItemUpdate"},
        {"equip-rankup", "ZR_LayerItemEnhance"},
        {"equip-rankup-material", "ZR_LayerListItemEnhance"},
        {"equip-rankup-done", "ZR_LayerItemEnhance"},
        {"equip-forge", "ZR_LayerItemForge"},
        {"equip-forged", "ZR_LayerItemEnhance"},
        {"treasure-refine", "ZR_LayerTreasureEnhance"},
        {"treasure-refine-food", "ZR_LayerListTreasureEnhance"},
        {"treasure-refined", "ZR_LayerTreasureEnhance"},
        {"treasure-forge", "ZR_LayerTreasureForge"},
        {"treasure-forge-material", "ZR_LayerListForgeTreasure"},
        {"treasure-rob", "ZR_TreasureRobTable"},
        {"treasure-compose", "ZR_LayerComposeShow"},
        {"treasure-rob-targets", "ZR_TreasureRobEnemyPanel"},
        {"rob-battle", "ZR_SceneGame"},
        {"rob-fragment", "ZR_LayerRewardOne"},
        {"rob-result", "ZR_TreasureRobResult"},
    });
}

TEST(Road, TheShopRoadGoesThroughTheShopTabsAndTheArena)
{
    // The ranking's fight and the replay share the battle scene but close with different result
    // layers, and these tell a fight of one's own from one that is only shown again.
    walkRoadFromTheHub("shop", {
        {"shop", "ZR_ShopMainView"},
        {"shop-ingots", "ZR_ShopIngots"},
        {"shop-points", "ZR_ShopPoints"},
        {"shop-pay", "ZR_ShopPay"},
        {"shop-vip", "ZR_LayerVipInfo"},
        {"shop-call", "ZR_CallGeneralMainView"},
        {"shop-box", "ZR_LayerShopBox"},
        {"shop-box-turned", "ZR_LayerShopBox"},
        {"shop-box-reward", "ZR_LayerRewardOne"},
        {"arena-ranking", "ZR_LayerPVPRanking"},
        {"arena-battle", "ZR_SceneGame"},
        {"arena-result", "ZR_LayerResultPVPRanking"},
        {"arena-compare", "ZR_SceneTeamCompare"},
        {"arena-compare-pages", "ZR_LayerEqCompare"},
        {"arena-compare-page4", "ZR_LayerEqOther"},
        {"arena-reports", "ZR_MailList"},
        {"arena-top8", "ZR_LyaerReportTop8"},
        {"arena-replay", "ZR_SceneGame"},
        {"arena-replay-result", "ZR_LayerResultRepLay"},
    });
}

TEST(Road, TheRewardRoadGoesThroughTheMissionsAndTheRewardWindows)
{
    // The mission list and the daily reward each appear twice, before and after the claim, with
    // the reward window in between.
    walkRoadFromTheHub("reward", {
        {"missions", "ZR_LayerTask"},
        {"mission-reward", "ZR_LayerRewardMore"},
        {"missions-claimed", "ZR_LayerTask"},
        {"online-reward-entry", "ZR_LayerMain"},
        {"online-reward", "ZR_LayerOnlineReward"},
        {"online-reward-received", "ZR_LayerOnlineRewardConfirm"},
        {"reward-daily", "ZR_LayerDailyReward"},
        {"reward-daily-claimed", "ZR_LayerRewardMore"},
        {"reward-daily-after", "ZR_LayerDailyReward"},
        {"reward-daily-upcoming", "ZR_LayerDailyRewardWill"},
        {"reward-title", "ZR_LayerTitleReward"},
        {"reward-level", "ZR_LayerLevelReward"},
    });
}

TEST(Road, TheRaidRoadGoesThroughTheWorldBossesAndTheTrials)
{
    // The fights of the three trials end in different result layers, and the quick one has a class
    // of its own. The boss screen comes back under several names because rank, drum and revival
    // all happen on it.
    walkRoadFromTheHub("raid", {
        {"hulao", "ZR_NodeHuLao"},
        {"hulao-rank", "ZR_NodeHuLao"},
        {"hulao-drum", "ZR_NodeHuLao"},
        {"hulao-battle", "ZR_SceneGame"},
        {"hulao-result", "ZR_LayerResultHuLao"},
        {"hulao-revive", "ZR_NodeHuLao"},
        {"hulao-previous", "ZR_NodeHuLaoPreReport"},
        {"huarong-entry", "ZR_LayerHuaRong"},
        {"huarong-cards", "ZR_LayerHuarongReward"},
        {"huarong-card-reward", "ZR_LayerReward"},
        {"huarong-cards-turned", "ZR_LayerHuarongReward"},
        {"huarong-run", "ZR_NodeHuaRong"},
        {"huarong-rank", "ZR_NodeHuaRong"},
        {"huarong-battle", "ZR_SceneGame"},
        {"huarong-result", "ZR_LayerResultHuaRong"},
        {"huarong-quick-result", "ZR_LayerResultHuaRong2"},
        {"changban", "ZR_LayerChangban"},
        {"changban-battle", "ZR_SceneGame"},
        {"changban-result", "ZR_LayerResultPve"},
        {"changban-pass-reward", "ZR_LayerChangbanReward"},
        {"nanman", "ZR_NodeNanMan"},
    });
}

// The raid road walked twice in one process, back to the first login between
// the passes: nothing of the first pass's trials (its HuaRong choice to skip
// the fights among them) keeps the second from walking every step.
TEST(Road, TheRaidRoadWalkedTwiceInOneRunPassesBothTimes)
{
    const std::string run = freshDir("raid-passes");
    // This goes straight to the launcher: the walk through one road expects one set of step lines,
    // while two passes print two. The limit is raised to 900 seconds for the double way.
    LauncherRun r = runLauncher({"--walk", run + "/pictures", "--walk-road", "raid", "--video-seconds", "0.2",
                                 "--walk-passes", "2"},
                                run, 900);
    ASSERT_EQ(0, r.status) << r.out << r.err;
    // Each pass must report for itself that it got back, so a second pass that never began is
    // noticed as well.
    for (int pass = 1; pass <= 2; ++pass)
        EXPECT_NE(std::string::npos, r.out.find("walk: pass " + std::to_string(pass) + "/2 back at the main hub after "))
            << r.out;
    EXPECT_NE(std::string::npos, r.out.find("walk: reached the main hub at the end of the road in ")) << r.out;
    // Checks against a stop in either pass, as the output of both is in the same text.
    EXPECT_EQ(std::string::npos, r.out.find("stopped at step")) << r.out;
}

TEST(Road, TheGuildRoadCreatesAGuildAndGoesThroughItsScreens)
{
    // Screens of equal class are told apart by their pictures' names: members and gifts are both
    // ZR_LayerGuildMember, and both the list of requests for the store and the giving use the same
    // layer. The guild boss ends in the result layer that the raid road expects too.
    walkRoadFromTheHub("guild", {
        {"guild-list", "ZR_LayerGuild"},
        {"guild-search", "ZR_LayerGuild"},
        {"guild-create-named", "ZR_LayerCreatGuild"},
        {"guild-hub", "ZR_LayerGuildMain"},
        {"guild-building", "ZR_LayerGuildContribution"},
        {"guild-members", "ZR_LayerGuildMember"},
        {"guild-member-manage", "ZR_LayerGuildMemberManager"},
        {"guild-gifts", "ZR_LayerGuildMember"},
        {"guild-requests", "ZR_LayerGuildAgreeList"},
        {"guild-manage", "ZR_LayerGuildManager"},
        {"guild-log", "ZR_LayerGuildLog"},
        {"guild-notice", "ZR_LayerGuildDeclaration"},
        {"guild-tech", "ZR_LayerCoalitionScience"},
        {"guild-tech-up", "ZR_LayerCoalitionScienceUp"},
        {"guild-tech-after", "ZR_LayerCoalitionScience"},
        {"guild-shop", "ZR_LayerUnionSecretShop"},
        {"guild-shop-detail", "ZR_LayerItemDetail"},
        {"guild-shop-refreshed", "ZR_LayerUnionSecretShop"},
        {"guild-rank", "ZR_LayerGuidRankList"},
        {"guild-store", "ZR_LayerUnionStorage"},
        {"guild-store-applicants", "ZR_LayerUnionStorageReqestList"},
        {"guild-store-give", "ZR_LayerUnionStorageReqestList"},
        {"guild-store-given", "ZR_LayerUnionStorage"},
        {"guild-daily", "ZR_LayerDailyReward"},
        {"guild-daily-claimed", "ZR_LayerRewardMore"},
        {"guild-daily-after", "ZR_LayerDailyReward"},
        {"guild-daily-table", "ZR_LayerGuildDailyReward"},
        {"guild-war-status", "ZR_LayerUnionWar"},
        {"guild-war-map", "ZR_LayerUnionWarMain"},
        {"guild-war-help", "ZR_LayerUnionWarHelp"},
        {"guild-war-reports", "ZR_LayerUnionWarReport"},
        {"guild-war-replay", "ZR_SceneGame"},
        {"guild-war-fighter", "ZR_LayerUnionFightDetail"},
        {"guild-war-attack", "ZR_SceneGame"},
        {"guild-war-result", "ZR_LayerResultUnionWar"},
        {"guild-boss-hub", "ZR_LayerUnionBoss"},
        {"guild-boss-lvup", "ZR_LayerUnionBossLvUp"},
        {"guild-boss-settime", "ZR_LayerUnionBossSetTime"},
        {"guild-boss-drop", "ZR_LayerUnionBossDrop"},
        {"guild-boss-battle", "ZR_LayerUnionBossBattle"},
        {"guild-boss-fight", "ZR_SceneGame"},
        {"guild-boss-result", "ZR_LayerResultHuLao"},
        {"guild-boss-damage", "ZR_LayerUnionBossBattle"},
        {"guild-boss-rank", "ZR_LayerUnionBossLeaderBoard"},
    });
}

TEST(Road, TheEventsRoadGoesThroughTheEventsHallAndItsPages)
{
    // The claims open one of two reward windows, and the row after a claim often names the event's
    // own page again, which shows that closing the window leads back to it.
    walkRoadFromTheHub("events", {
        {"events-hall", "ZR_LayerAllEvent"},
        {"events-month", "ZR_LayerEventMonthCard"},
        {"events-swiped", "ZR_LayerLimitTimeGod"},
        {"events-activity", "ZR_LayerEventDetail"},
        {"events-activity-reward", "ZR_LayerRewardMore"},
        {"events-energy", "ZR_LayerEventRecoveryEnergy"},
        {"events-emperor", "ZR_LayerEventEmperor"},
        {"events-emperor-visit", "ZR_LayerEventEmperor"},
        {"events-level", "ZR_LayerLevelMatch"},
        {"events-power", "ZR_LayerPowerMatch"},
        {"events-month-gift", "ZR_LayerEventMonthCard"},
        {"events-month-reward", "ZR_LayerRewardOne"},
        {"events-silver", "ZR_LayerEventChangeCoin"},
        {"events-silver-bought", "ZR_LayerEventChangeCoin"},
        {"events-return", "ZR_LayerOldUserReturn"},
        {"events-return-reward", "ZR_LayerRewardMore"},
        {"events-gift", "ZR_MainLayerGiftMoney"},
        {"events-gift-reward", "ZR_LayerRewardMore"},
        {"events-gift-claimed", "ZR_MainLayerGiftMoney"},
        {"divining-waiting", "ZR_LayerDivining"},
        {"divining-help", "ZR_LayerDiviningHelp"},
    });
}

TEST(Road, TheSocialRoadGoesThroughTheMailboxAndTheChat)
{
    // "message box" is looked for as plain text in the step line, not as a class. The mail editor
    // is reached from the mailbox, the chat, the friends and the invitations, and each way has a
    // row of its own.
    walkRoadFromTheHub("social", {
        {"mailbox", "ZR_MailMainView"},
        {"mail-rewards", "ZR_LayerRewardMore"},
        {"mail-person", "ZR_MailMainView"},
        {"mail-compose", "ZR_MailEdit"},
        {"mail-reports", "ZR_MailList"},
        {"mail-replay", "ZR_SceneGame"},
        {"mail-replay-result", "ZR_LayerResultRepLay"},
        {"chat-button", "ZR_LayerChatMain"},
        {"chat-world", "ZR_LayerChatList"},
        {"chat-send", "ZR_LayerChatList"},
        {"chat-guild", "ZR_LayerChatList"},
        {"chat-board", "ZR_LayerChatBoard"},
        {"chat-gag-list", "ZR_LayerGagList"},
        {"chat-mail", "ZR_MailEdit"},
        {"friends", "ZR_LayerFriend"},
        {"friends-enemies", "ZR_LayerFriend"},
        {"friends-delete", "message box"},
        {"friends-add", "ZR_LayerFriendAdd"},
        {"friends-search", "ZR_LayerFriendAdd"},
        {"friends-mail", "ZR_MailEdit"},
        {"invite", "ZR_LayerInviteHelp"},
        {"invite-code", "ZR_MessageBox5"},
        {"invite-entered", "ZR_LayerInviteHelp"},
        {"invite-list", "ZR_LayerInvite"},
        {"invite-mail", "ZR_MailEdit"},
        {"invite-picture", "ZR_LayerInviteHelp"},
    });
}

TEST(Road, TheTimedRoadGoesThroughTheTimedEventsPages)
{
    // The single and the tenfold tries lead to different windows, so a mix-up of the two buttons
    // is caught by the class alone.
    walkRoadFromTheHub("timed", {
        {"timed-firecracker", "ZR_MainLayerFireCracker"},
        {"timed-firecracker-one", "ZR_LayerRewardMore"},
        {"timed-firecracker-ten", "ZR_LayerBlessTenTimes"},
        {"timed-firecracker-rank", "ZR_LayerFireCrackerRank"},
        {"timed-firecracker-rules", "ZR_LayerFireCrackerRuleDetail"},
        {"timed-firecracker-claim", "ZR_LayerRewardMore"},
        {"timed-god", "ZR_LayerLimitTimeGod"},
        {"timed-god-one", "ZR_LayerRewardOne"},
        {"timed-god-ten", "ZR_LayerRewardTen"},
        {"timed-god-rank", "ZR_LayerLimitTimeGodReward"},
        {"timed-god-help", "ZR_LayerLimitTimeGodHelp"},
        {"timed-treasure", "ZR_LayerEventKingTreasure"},
        {"timed-treasure-rank", "ZR_LayerKingStoreHouseRank"},
        {"timed-treasure-run", "ZR_LayerEventKingTreasure"},
        {"timed-treasure-box", "ZR_LayerKingBoxInfo"},
        {"timed-treasure-box-reward", "ZR_LayerRewardMore"},
        {"timed-treasure-explored", "ZR_LayerEventKingTreasure"},
    });
}

TEST(Road, TheExploreRoadGoesThroughTheAdventureMapAndTheGodChallenge)
{
    // The overlay named at the end is laid over the shipped scenario for this road, whose steps
    // include a level-up window and the tip about a new function after it.
    walkRoadFromTheHub("explore", {
        {"explore-map", "ZR_LayerAdventure"},
        {"explore-item-shop", "ZR_NodeItemShop"},
        {"explore-general-shop", "ZR_NodeGerShop"},
        {"explore-collect", "ZR_NodeFastCollect"},
        {"explore-quick", "ZR_NodeQuickSearch"},
        {"explore-step", "ZR_LayerAdventureReward"},
        {"explore-detail", "ZR_NodeAdventureDetail"},
        {"explore-levelup", "ZR_LayerRoleLevelUp"},
        {"explore-newfunc", "ZR_LayerNewFuncTip"},
        {"explore-collect-reward", "ZR_LayerAdventureCollectReward"},
        {"explore-auto", "ZR_LayerAdventure"},
        {"god-main", "ZR_ChallengeGodMain"},
        {"god-ready", "ZR_LayerGodReady"},
        {"god-battle", "ZR_SceneGame"},
        {"god-result", "ZR_LayerResultPve"},
        {"god-ten-reveal", "ZR_LayerChallengeGodSweep"},
        {"god-ten-done", "ZR_LayerChallengeGodSweep"},
    }, "levelup.json");
}

TEST(Road, ThePvpRoadGoesThroughMiningTheLadderArenaAndTheOneOnOneTournament)
{
    // Where a row joins two names with " > ", the line must hold exactly this chain, so the screen
    // must show its inner node and not just be open. "ladder-main-after" asks for the outer layer
    // only, though it is the same screen as "ladder-main".
    walkRoadFromTheHub("pvp", {
        {"mining-map", "ZR_LayerMining"},
        {"mining-attack", "ZR_LayerMineAttack"},
        {"mining-battle", "ZR_SceneGame"},
        {"mining-result", "ZR_LayerResultMining"},
        {"mining-self", "ZR_LayerMineSelf"},
        {"mining-guards", "ZR_LayerMineFriendList"},
        {"mining-buff", "ZR_LayerMineBuff"},
        {"mining-help", "ZR_LayerMineHelp"},
        {"mining-history", "ZR_LayerMineReport"},
        {"mining-replay", "ZR_SceneGame"},
        {"mining-replay-result", "ZR_LayerResultRepLay"},
        {"mining-invites", "ZR_LayerMinePartnerInvite"},
        {"ladder-signup", "ZR_LayerWorldWarRegister"},
        {"ladder-main", "ZR_LayerWorldWarMain > ZR_NodeWorldWarFighter"},
        {"ladder-help", "ZR_LayerWorldWarHelp"},
        {"ladder-guess", "ZR_LayerWorldGuess"},
        {"ladder-guess-stakes", "ZR_LayerWorldWarGuessBuy"},
        {"ladder-buy", "ZR_LayerWorldWarBuy"},
        {"ladder-battle", "ZR_SceneGame"},
        {"ladder-result", "ZR_LayerResultHuLao"},
        {"ladder-main-after", "ZR_LayerWorldWarMain"},
        {"ladder-ranks", "ZR_LayerWorldWarRank > ZR_NodeWorldWarRank"},
        {"ladder-records", "ZR_LayerWorldWarComboRank > ZR_NodeWorldWarComboRank"},
        {"ladder-record-replay", "ZR_SceneGame"},
        {"ladder-reports", "ZR_LayerWorldWarReport > ZR_NodeWorldWarReport"},
        {"ladder-report-replay", "ZR_SceneGame"},
        {"ladder-replay-result", "ZR_LayerResultRepLay"},
        {"ones-preliminary", "ZR_LayerOnesJonin"},
        {"ones-list", "ZR_LayerOnesRankList"},
        {"ones-help", "ZR_LayerOnesHelp"},
        {"ones-replay", "ZR_SceneGame"},
        {"ones-replay-result", "ZR_LayerResultRepLay"},
        {"ones-replay-again", "ZR_SceneGame"},
        {"ones-bracket", "ZR_LayerOnesFight"},
        {"ones-match", "ZR_LayerOnesReplay"},
        {"ones-match-replay", "ZR_SceneGame"},
        {"ones-support", "ZR_LayerOnesSupport"},
        {"ones-report-pre", "ZR_LayerOnesReport"},
        {"ones-report-eight", "ZR_LayerOnesReport"},
        // emperor
        {"emperor-bracket", "ZR_LayerEmperor"},
        {"emperor-help", "ZR_LayerEmperorHelp"},
        {"emperor-bet", "ZR_LayerEmperorBet"},
        {"emperor-live", "ZR_LayerEmperor > ZR_NodeEmperorRpUnit"},
        {"emperor-results", "ZR_LayerEmperorGuess"},
        {"emperor-replays", "ZR_LayerEmperorReplay > ZR_NodeEmperorRpUnit"},
        {"emperor-replay", "ZR_SceneGame"},
        {"emperor-replay-result", "ZR_LayerResultRepLay"},
        {"emperor-replay-again", "ZR_SceneGame"},
        // king
        {"king", "ZR_LayerKing"},
        {"king-buff", "ZR_LayerKingAddBuffer"},
        {"king-help", "ZR_LayerKingHelp"},
        {"king-reports", "ZR_LayerKingReport > ZR_LayerRpUnit"},
        {"king-replay", "ZR_SceneGame"},
        {"king-replay-result", "ZR_LayerResultRepLay"},
        {"king-replay-again", "ZR_SceneGame"},
        {"king-reports-own", "ZR_LayerKingReport > ZR_LayerRpUnit"},
        {"king-ranks", "ZR_LayerKingRank > ZR_LayerKingRankUnit"},
        {"king-live", "ZR_LayerKing > ZR_LayerRpUnit"},
        {"king-live-replay", "ZR_SceneGame"},
        {"king-round-over", "ZR_LayerKing"},
    });
}

TEST(Road, TheNewPlayerRoadTypesARoleNameAndReachesTheHubsTutorialStep)
{
    const std::string run = freshDir("newplayer");
    const std::string pictures = run + "/pictures";
    const std::string overlay = std::string(ZR_DEMO_SCENARIO).substr(0, std::string(ZR_DEMO_SCENARIO).rfind('/')) +
                                "/newrole.json";
    // This road does not go through the common function: it branches off before the hub, and its
    // end line names another screen.
    LauncherRun r = runLauncher({"--scenario", overlay, "--walk", pictures, "--walk-road", "newplayer",
                                 "--video-seconds", "0.2"},
                                run, 300);
    ASSERT_EQ(0, r.status) << r.out << r.err;
    EXPECT_EQ("", missingFileLines(r.err));

    // The login, then the story's parts around role creation, the first
    // general and the demo fight, into the game; every step taps on but the
    // fight, the loading and the last.
    const Walk w = walkOf(r.out);
    EXPECT_EQ("newplayer", w.road);
    ASSERT_EQ(w.count, w.steps.size()) << r.out;
    // Each row is the step's exact name and a class that its line must contain. The position in
    // the table is the step's number less one, and the checks below use such positions.
    const char* const road[][2] = {
        {"start scene", "ZR_SceneStart"},
        {"version check", "ZR_LayerVersionCheck"},
        {"first login with the server list", "ZR_LayerFirstLogin"},
        {"server chooser", "ZR_SceneServerList"},
        {"first login, server picked", "ZR_LayerFirstLogin"},
        {"story, part 1", "ZR_SceneStory"},
        {"role creation", "ZR_SceneRoleCreate"},
        {"role creation, the name typed", "ZR_SceneRoleCreate"},
        {"story, part 2", "ZR_SceneStory"},
        {"first general choice", "ZR_SceneInitGer"},
        {"first general confirmation", "ZR_LayerGerBuyConfirm"},
        {"story, part 3", "ZR_SceneStory"},
        {"demo fight", "ZR_SceneGame"},
        {"demo fight result", "ZR_LayerResultPve"},
        {"story, part 4", "ZR_SceneStory"},
        {"loading", "ZR_SceneLoading"},
        {"login notice board", "ZR_LoginNotice"},
        {"main hub with the tutorial pointer", "ZR_LayerTutorial"},
        {"campaign command menu", "ZR_LayerPveCommand"},
    };
    const size_t steps = sizeof(road) / sizeof(road[0]);
    // Holds the table and the road to the same length, so the loop can index the table by the
    // step.
    ASSERT_EQ(steps, w.count) << r.out;
    for (size_t i = 0; i < w.count; ++i) {
        const bool login = i >= 2 && i < 5;
        // The loading and the fight run on by themselves, and the last step has nothing to tap.
        // The steps before the sixth are not covered by this rule.
        const bool taps = i >= 5 && i + 1 < w.count && std::string(road[i][0]) != "loading" &&
                          std::string(road[i][0]) != "demo fight";
        // Here the picture is not optional: each step of this road has to have one. For the three
        // login steps any text may follow, for the others the tap is demanded, with typed text
        // before it if there was some.
        const std::regex line("walk: " + std::to_string(i + 1) + "/" + std::to_string(w.count) + " " + road[i][0] +
                              R"( \(.+\) reached in \d+ frames, (settled in|gone after) \d+ -> \d\d-[a-z0-9-]+\.png)" +
                              (login ? "; .+" : taps ? "(; typed .+)?; tapped .+" : ""));
        EXPECT_TRUE(std::regex_match(w.steps[i], line)) << w.steps[i];
        EXPECT_NE(std::string::npos, w.steps[i].find(road[i][1])) << w.steps[i];
    }
    // The name typed into the box is the one the hub shows (its step checks the header).
    EXPECT_NE(std::string::npos, w.steps[7].find("; typed \"关云飞\"; tapped the enter button")) << w.steps[7];
    // The general's pop-up and the tutorial's mask hold a press meant for the screen beneath them.
    for (size_t i : {10, 17}) EXPECT_NE(std::string::npos, w.steps[i].find("; a press beneath held")) << w.steps[i];
    EXPECT_TRUE(std::regex_match(w.end, std::regex(R"(walk: reached the campaign command menu in \d+ frames, resident memory [0-9.]+ MiB)")))
        << w.end;

    // The server: the role created with the typed name, the first general,
    // the demo fight, the role's record, and the tutorial's first step saved
    // when the campaign button was tapped; every request answered.
    const std::vector<std::string>& frames = readRecord(run + "/server-record.txt").frames;
    size_t created = frames.size();
    // There is no break, so the last creation request counts. With none, the index stays at the
    // size and the assertion below stops the test.
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].compare(0, 6, "10003 ") == 0) created = i;
    ASSERT_LT(created, frames.size()) << "no role created";
    // 0009 is the length in bytes, and the nine bytes are the three typed characters in UTF-8:
    // E585B3, E4BA91, E9A39E. Only the start is compared, so more fields may follow the name.
    EXPECT_EQ(0u, frames[created].find("10003 0009E585B3E4BA91E9A39E")) << frames[created];
    const size_t fight = indexOf(frames, "10184 01"), role = indexOf(frames, "10101 "),
                 tutorial = indexOf(frames, "10155 000100");
    // A chain of comparisons puts creation, fight, role record and tutorial step in order. The
    // last link, against the size, makes sure that the tutorial step was there at all, and the
    // others follow from it.
    EXPECT_LT(created, fight);
    EXPECT_LT(fight, role);
    EXPECT_LT(role, tutorial);
    EXPECT_LT(tutorial, frames.size());
    const std::string serverLog = zrtest::ReadFileBytes(run + "/server.log");
    EXPECT_EQ(std::string::npos, serverLog.find("no answer for request")) << serverLog;

    // Every picture shows its screen, and each tap changes what is seen (the
    // typed name only a little).
    std::vector<Picture> shots;
    for (const std::string& name : w.pictures) {
        // Each step must be pictured here, so the index of a picture is also the index of its
        // step, and i == 7 below means the typed name.
        ASSERT_NE("", name);
        Picture p = load(pictures + "/" + name + ".png");
        EXPECT_EQ(640, p.width) << name;
        EXPECT_EQ(960, p.height) << name;
        EXPECT_GT(p.colours(), 16u) << name << " looks blank";
        shots.push_back(p);
    }
    // Starts with the story, compared with the login before it. The typed name changes only a few
    // letters, so a thousandth is enough there: of 614400 pixels at least 615 must differ, against
    // more than 61440 elsewhere.
    for (size_t i = 5; i < shots.size(); ++i)
        EXPECT_GT(shots[i].differenceFrom(shots[i - 1]), i == 7 ? 0.001 : 0.1)
            << w.pictures[i] << " is much like " << w.pictures[i - 1];
}

// The game's own accounts (--own-accounts): the first login window's account
// parts, the account manager's three forms and its login, the account login
// window, a registration and a login with the new account to the server
// chooser; then a guest login into the game and the guest's binding from the
// settings. No password reaches the step lines or the log.
TEST(Road, TheAccountsRoadGoesThroughTheOwnAccountScreensAndBindsAGuest)
{
    const std::string run = freshDir("accounts");
    const std::string pictures = run + "/pictures";
    LauncherRun r = runLauncher({"--own-accounts", "--walk", pictures, "--walk-road", "accounts", "--video-seconds", "0.2"},
                                run, 300);
    ASSERT_EQ(0, r.status) << r.out << r.err;
    EXPECT_EQ("", missingFileLines(r.err));
    // Shows that the launcher's option reached the client's settings, as the screens below depend
    // on it.
    EXPECT_NE(std::string::npos, zrtest::ReadFileBytes(run + "/settings.json").find("\"channel.platform_kind\": \"1\""));

    const Walk w = walkOf(r.out);
    EXPECT_EQ("accounts", w.road);
    ASSERT_EQ(w.count, w.steps.size()) << r.out;
    // The same account manager layer appears in many rows, as its forms and each typed field are
    // steps of their own. The class alone can't tell them apart, so the exact step names matter
    // here.
    const char* const road[][2] = {
        {"start scene", "ZR_SceneStart"},
        {"version check", "ZR_LayerVersionCheck"},
        {"first login with the account parts", "ZR_LayerFirstLogin"},
        {"account manager, login form", "ZR_LayerAccoutManager"},
        {"account manager, register form", "ZR_LayerAccoutManager"},
        {"account manager, password form", "ZR_LayerAccoutManager"},
        {"account manager, back at the login form", "ZR_LayerAccoutManager"},
        {"account manager, the account typed", "ZR_LayerAccoutManager"},
        {"account manager, the password typed", "ZR_LayerAccoutManager"},
        {"first login with the account", "ZR_LayerFirstLogin"},
        {"account login", "ZR_SceneLogin"},
        {"register", "ZR_SceneRegist"},
        {"register, the account typed", "ZR_SceneRegist"},
        {"register, the password typed", "ZR_SceneRegist"},
        {"register, the password repeated", "ZR_SceneRegist"},
        {"account login with the new account", "ZR_SceneLogin"},
        {"server chooser", "ZR_SceneServerList"},
        {"first login with the new account and the server picked", "ZR_LayerFirstLogin"},
        {"account manager with the new account", "ZR_LayerAccoutManager"},
        {"account manager, register form again", "ZR_LayerAccoutManager"},
        {"first login without an account", "ZR_LayerFirstLogin"},
        {"loading", "ZR_SceneLoading"},
        {"login notice board", "ZR_LoginNotice"},
        {"main hub as a guest", "ZR_SceneMain"},
        {"settings with the guest's register row", "ZR_NodeUnitRegist"},
        {"guest binding", "ZR_SceneRegist"},
        {"guest binding, the account typed", "ZR_SceneRegist"},
        {"guest binding, the password typed", "ZR_SceneRegist"},
        {"guest binding, the password repeated", "ZR_SceneRegist"},
        {"settings after the binding", "ZR_LayerSettingMain"},
        {"main hub at the end of the road", "ZR_SceneMain"},
    };
    const size_t steps = sizeof(road) / sizeof(road[0]);
    ASSERT_EQ(steps, w.count) << r.out;
    for (size_t i = 0; i < w.count; ++i) {
        // The start scene and the version check are not asked for a tap, nor are the loading and
        // the last step.
        const bool taps = i >= 2 && i + 1 < w.count && std::string(road[i][0]) != "loading";
        // A typed text may appear in quotes, but a password only as the words "a password".
        // Picking counts as a tap too.
        const std::regex line("walk: " + std::to_string(i + 1) + "/" + std::to_string(w.count) + " " + road[i][0] +
                              R"( \(.+\) reached in \d+ frames, (settled in|gone after) \d+( -> \d\d-[a-z0-9-]+\.png)?)" +
                              (taps ? "(; typed (\".+\"|a password))?; (tapped|picked) .+" : ""));
        EXPECT_TRUE(std::regex_match(w.steps[i], line)) << w.steps[i];
        EXPECT_NE(std::string::npos, w.steps[i].find(road[i][1])) << w.steps[i];
    }
    // Index 29 is the settings screen after the binding. The row that led to the binding at index
    // 24 must be gone from it.
    EXPECT_EQ(std::string::npos, w.steps[29].find("ZR_NodeUnitRegist")) << "the bound account is offered the binding";
    EXPECT_TRUE(std::regex_match(w.end, std::regex(R"(walk: reached the main hub at the end of the road in \d+ frames, resident memory [0-9.]+ MiB)")))
        << w.end;
    // The three passwords typed on this road. Both outputs are searched, as the step lines and the
    // log are written separately.
    for (const char* secret : {"demo1234", "zy2468ab", "gy1357cd"}) {
        EXPECT_EQ(std::string::npos, r.out.find(secret)) << "a password in the step lines";
        EXPECT_EQ(std::string::npos, r.err.find(secret)) << "a password in the log";
    }
    EXPECT_EQ(std::string::npos, r.err.find("loginkey=")) << "a request's query is logged";

    // The account server: the server list, the manager's login, the
    // registration and the new account's login, the server list again, the
    // guest and its login with the server choice, then the binding; no
    // channel login.
    Record record = readRecord(run + "/server-record.txt");
    std::vector<std::string> http;
    // The start requests that any road makes are left out, so the list compared below holds only
    // the account part.
    for (const std::string& h : record.http)
        if (h != "GET /active 200" && h != "GET /xj/MiniVer.xml 200") http.push_back(h);
    const std::vector<std::string> wanted = {
        "GET /server_list 200", "GET /baseinfo/ 200", "POST /create/ 200", "GET /baseinfo/ 200",
        "GET /server_list 200", "GET /guest 200",     "GET /baseinfo/ 200", "GET /select 200",
        "GET /record_dev 200",  "GET /bind 200"};
    const char* tapAll = std::getenv("ZR_WALK_TAP_ALL");
    // The exact list holds only for a run in which no other buttons are tapped; the launcher
    // helper adds such taps when this variable is set.
    if (!tapAll || !*tapAll) {
        EXPECT_EQ(wanted, http);
    } else {
        // The login windows' other buttons tapped first ask the server list and log in again; nothing else.
        size_t next = 0;
        // Walks through the record and ticks off the wanted requests in their order. Whatever does
        // not fit the next one must be one of the two kinds that the extra taps can cause, so a
        // second registration or binding would still fail.
        for (const std::string& h : http) {
            if (next < wanted.size() && h == wanted[next]) ++next;
            else EXPECT_TRUE(h == "GET /server_list 200" || h == "GET /baseinfo/ 200") << h;
        }
        // All ticked off means that the road's own requests came in their order, with extras
        // between them at most.
        EXPECT_EQ(wanted.size(), next) << "the road's own requests are not all there in their order";
    }
    const std::vector<std::string>& frames = record.frames;
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ("12301 0005312E302E30", frames[0]);
    EXPECT_EQ("10001", frames[1].substr(0, 5));
    EXPECT_EQ(std::string::npos, zrtest::ReadFileBytes(run + "/server.log").find("no answer for request"));

    // Every picture shows its screen and differs from the one before it (the
    // typed fields and the form tabs only a little).
    std::string previous;
    // The last picture's name is carried along, and steps without one are skipped, so the
    // comparison is with the picture taken before. Two thousandths of 614400 pixels are about
    // 1229, enough for a typed field or a changed tab.
    for (const std::string& name : w.pictures) {
        if (name.empty()) continue;
        Picture p = load(pictures + "/" + name + ".png");
        EXPECT_EQ(640, p.width) << name;
        EXPECT_GT(p.colours(), 16u) << name << " looks blank";
        if (!previous.empty())
            EXPECT_GT(p.differenceFrom(load(pictures + "/" + previous + ".png")), 0.002)
                << name << " is much like " << previous;
        previous = name;
    }

    // The screens in the log, in the road's order.
    std::vector<std::string> screens;
    for (const std::string& l : linesOf(r.err))
        if (l.compare(0, 16, "zr_log_ screen: ") == 0) screens.push_back(l.substr(16));
    // The search goes forward only and does not step past a hit. Names that repeat in the list
    // have another screen between them, so each repeat needs a later line of the log.
    size_t at = 0;
    for (const char* want : {"ZR_LayerFirstLogin", "ZR_LayerAccoutManager", "ZR_LayerFirstLogin", "ZR_SceneLogin",
                             "ZR_SceneRegist", "ZR_SceneLogin", "ZR_SceneServerList", "ZR_LayerFirstLogin",
                             "ZR_SceneMain", "ZR_LayerSettingMain", "ZR_SceneRegist", "ZR_LayerSettingMain"}) {
        while (at < screens.size() && screens[at].find(want) == std::string::npos) ++at;
        EXPECT_LT(at, screens.size()) << "no screen line with " << want << " in its place\n" << r.err;
    }
}

// The hub road with every other button of its screens tapped once first
// (--walk-tap-all): each does something, the walk comes back to the screen
// and the road goes on as without the taps; a pop-up lets no tap through.
TEST(Road, TheHubRoadTapsEveryButtonOfItsScreensAndComesBackToEach)
{
    const std::string run = freshDir("hub_tap_all");
    const std::string pictures = run + "/pictures";
    // The list is passed explicitly, so the helper does not add the one from the environment.
    LauncherRun r = runLauncher({"--walk", pictures, "--walk-road", "hub", "--video-seconds", "0.2", "--walk-tap-all",
                                 ZR_TAP_ALL_LIST},
                                run, 300);
    ASSERT_EQ(0, r.status) << r.out << r.err;
    const Walk w = walkOf(r.out);
    ASSERT_EQ(w.count, w.steps.size()) << r.out;
    // The hub is the last step of this road, whatever number that is, so the expected start is
    // built from the count.
    EXPECT_EQ(0u, w.steps.back().find("walk: " + std::to_string(w.count) + "/" + std::to_string(w.count) + " main hub (ZR_SceneMain"))
        << w.steps.back();
    EXPECT_EQ(0u, w.end.find("walk: reached the main hub in ")) << w.end;
    // What each tap did, by button; the hub's own entries, its bottom bar and the header among them.
    std::vector<std::string> taps;
    // Only lines that tell of a button are gathered; other lines with the same prefix are passed
    // over.
    for (const std::string& l : linesOf(r.out))
        if (l.compare(0, 9, "tap-all: ") == 0 && l.find(" the button at ") != std::string::npos) taps.push_back(l);
    // The outcomes a tap may have. "idle" is allowed only with a reason in brackets, and a tap
    // that led away may add how many taps brought it back. Any other wording fails.
    const std::regex tap(R"(tap-all: \S+ the button at \d+,\d+( \(".*"\))?: (sent a request|changed the scene|showed .+|took the keyboard|asked the platform|showed the notice ".*"|added or took nodes|changed what the screen draws|idle \(.+\))(; back after \d+ taps)?)");
    for (const std::string& t : taps) EXPECT_TRUE(std::regex_match(t, tap)) << t;
    for (const char* screen : {"tap-all: ZR_LayerMain ", "tap-all: ZR_LayerRoleInfoHeader ", "tap-all: ZR_MailEnter "}) {
        size_t n = 0;
        // The comparison gives true or false and is added as 1 or 0. The blank at the end of each
        // name keeps ZR_LayerMain from matching a longer class name.
        for (const std::string& t : taps) n += t.compare(0, strlen(screen), screen) == 0;
        EXPECT_GT(n, 0u) << "no button of " << screen << "tapped\n" << r.out;
    }
    // A lower bound on the whole: a walk that tapped only a few buttons would otherwise pass, as
    // each line by itself is in order.
    EXPECT_GT(taps.size(), 30u) << r.out;
    // The first login's enter button is listed as skipped: the road enters the game once.
    EXPECT_EQ(std::string::npos, r.out.find("tap-all: ZR_LayerFirstLogin the button at 160,86")) << r.out;
    EXPECT_EQ(std::string::npos, zrtest::ReadFileBytes(run + "/server.log").find("no answer for request"));
}

TEST(Road, AWalkWhoseTapAllListIsMalformedDoesNotStart)
{
    // A place without "at", a road named without "on".
    const char* const lines[] = {"idle | ZR_LayerMain | 30,386 | why", "skip hub | ZR_LayerMain | at 30,386 | why"};
    for (size_t i = 0; i < sizeof(lines) / sizeof(lines[0]); ++i) {
        const std::string name = "badlist" + std::to_string(i);
        // The comment line comes first, so the bad entry is the second line of the file, and the
        // message must say ":2:". This also shows that comment lines are accepted and counted.
        const std::string list = zrtest::WriteDataFile(name + "/list.txt", "# comment\n" + std::string(lines[i]) + "\n");
        const std::string run = freshDir(name + "/run");
        LauncherRun r = runLauncher({"--walk", run + "/pictures", "--walk-road", "hub", "--walk-tap-all", list}, run, 60);
        // Status 2 is the answer to a bad list, apart from the 1 of a walk that stopped on its
        // way.
        EXPECT_EQ(2, r.status) << lines[i] << "\n" << r.out << r.err;
        EXPECT_NE(std::string::npos,
                  r.err.find("zrclient: " + list + ":2: not \"idle|skip [on ROAD] | SCREEN | at X,Y | why\""))
            << r.err;
        // Not even the first step may appear: the list is read before the walk begins.
        EXPECT_EQ(std::string::npos, r.out.find("walk: 1/")) << r.out;
    }
}

TEST(Road, TheWalkNamesTheStepWhereTheRoadStopsWithoutAGameServer)
{
    // Lives to the end of the test, so the port stays taken, and refuses connections, for the
    // whole run.
    ClosedPort closed;
    ASSERT_GT(closed.port, 0);
    const std::string overlay = zrtest::WriteDataFile("nogame/overlay.json", scenarioWithGameServerOn(closed.port));
    const std::string run = freshDir("nogame/run");
    // The steps are limited to 600 frames each, so that a road that can't go on does not use up
    // the 240 seconds.
    LauncherRun r = runLauncher({"--scenario", overlay, "--walk", run + "/pictures", "--video-seconds", "0.2",
                         "--walk-step-frames", "600"},
                        run, 240);
    EXPECT_EQ(1, r.status) << r.out << r.err;
    const Walk w = walkOf(r.out);
    // Five steps must have been reached before the fifth is read: the way up to the picked server
    // needs only the account server, which still answers.
    ASSERT_GE(w.steps.size(), 5u) << r.out;
    EXPECT_EQ(0u, w.steps[4].find("walk: 5/" + std::to_string(w.count) + " first login, server picked")) << r.out;
    // The message must name the step that was not reached, the reason and what was on the screen
    // instead. The loading is step 6 of the road, but the login layer is still showing, since the
    // game server never answered.
    EXPECT_NE(std::string::npos, r.out.find("walk: the road stopped at step 6/" + std::to_string(w.count) +
                                            " (loading): a request has waited more than 5 s and 300 frames for its reply "
                                            "behind the wait box; on screen: ZR_SceneLoginBackground > "
                                            "ZR_LayerFirstLogin, wait box"))
        << r.out;
    EXPECT_EQ(std::string::npos, r.out.find("walk: reached")) << r.out;
    EXPECT_NE(std::string::npos,
              r.err.find("socket: can't connect to 127.0.0.1 port " + std::to_string(closed.port)))
        << r.err;
    // The pictures agree with the step lines: one for the last step reached, none for the one
    // where the road stopped.
    EXPECT_TRUE(exists(run + "/pictures/05-server-picked.png"));
    EXPECT_FALSE(exists(run + "/pictures/06-loading.png"));
}

TEST(Road, DemoServersThatCannotStartAreReportedInOneLineAndNoClientStarts)
{
    // The id 70000 lies above 65535, the highest that the message below allows, so the servers
    // refuse the scenario when they read it.
    const std::string overlay = zrtest::WriteDataFile("broken/overlay.json", R"({"requests": [{"id": 70000}]})");
    const std::string run = freshDir("broken/run");
    LauncherRun r = runLauncher({"--scenario", overlay, "--walk", run + "/pictures"}, run, 60);
    EXPECT_EQ(1, r.status) << r.out << r.err;
    std::vector<std::string> lines = linesOf(r.err);
    // One line only, so the message is not buried under others. The assertion also guards the read
    // of lines[0].
    ASSERT_EQ(1u, lines.size()) << r.err;
    EXPECT_EQ("run-client: the demo servers did not start: " + overlay +
                  ": requests[0].id: expected a whole number from 0 to 65535",
              lines[0]);
    EXPECT_EQ("", r.out);
    // No directory of pictures and no settings file: the launcher gave up before it prepared
    // anything for the client.
    EXPECT_FALSE(exists(run + "/pictures"));
    EXPECT_FALSE(exists(run + "/settings.json"));
}

#else

// Stands in for the whole suite when the build directory macro is not defined, so such a build
// reports a skipped test with its reason instead of no test at all.
TEST(Road, NeedsTheClient)
{
    GTEST_SKIP() << "the client is not built (ZR_BUILD_CLIENT=OFF)";
}

#endif

}  // namespace test_road
