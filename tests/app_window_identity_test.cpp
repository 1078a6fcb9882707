// The real game's window as the desktop reads it off the X server: the class that ties it to the
// desktop entry, its UTF-8 name, and its icon, pixel for pixel the desktop icons of the same sizes
// as netpbm decodes them, wherever the game is started from. A bad top-bun image leaves the icon
// off, and is still named only once. All of it, and the size hints, are on the window when it is
// first mapped, as a window manager sees it: read at the MapRequest, and a rule of openbox's by
// class takes effect.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "assets/ppm_reader.h"
#include "support/elapsed.h"
#include "support/files.h"
#include "support/program_run.h"
#include "support/game_process.h"

namespace {

// The value of one key of the desktop entry, or empty.
std::string desktopEntryValue(const std::string& key) {
    std::istringstream lines(readFile(std::string(QUENDRA_SOURCE_DIR) + "/packaging/" + QUENDRA_APP_ID + ".desktop"));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return "";
}

struct Property {
    bool present = false;
    Atom type = None;
    int format = 0;
    std::vector<unsigned char> bytes;  // format 8
    std::vector<unsigned long> items;  // format 32, one item per long as Xlib returns them
};

Property readProperty(Display* display, Window window, const char* name) {
    Property property;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, name, False);
    if (XGetWindowProperty(display, window, atom, 0, 1 << 20, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) != Success)
        return property;
    property.present = type != None;
    property.type = type;
    property.format = format;
    if (format == 8)
        property.bytes.assign(data, data + count);
    else if (format == 32)
        property.items.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
    if (data)
        XFree(data);
    return property;
}

// One icon of _NET_WM_ICON as 8-bit RGBA.
struct Icon {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

// Splits the property's width, height, ARGB... runs; an empty map when it does not add up.
std::map<int, Icon> splitIcons(const std::vector<unsigned long>& items) {
    std::map<int, Icon> icons;
    for (std::size_t at = 0; at < items.size();) {
        if (at + 2 > items.size())
            return {};
        Icon icon;
        icon.width = int(items[at]);
        icon.height = int(items[at + 1]);
        const std::size_t pixels = std::size_t(icon.width) * icon.height;
        if (icon.width <= 0 || icon.height <= 0 || at + 2 + pixels > items.size())
            return {};
        for (std::size_t i = 0; i < pixels; ++i) {
            const unsigned long argb = items[at + 2 + i] & 0xffffffffu;  // Xlib widens each item as a signed long
            icon.rgba.push_back((argb >> 16) & 0xff);
            icon.rgba.push_back((argb >> 8) & 0xff);
            icon.rgba.push_back(argb & 0xff);
            icon.rgba.push_back((argb >> 24) & 0xff);
        }
        icons[icon.width] = icon;
        at += 2 + pixels;
    }
    return icons;
}

// A desktop icon of the build as netpbm decodes it: colour from pngtopnm, alpha from pngtopnm -alpha.
Icon desktopIcon(int size) {
    const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
    const std::string png = std::string(QUENDRA_PACKAGING_OUT) + "/icons/" + sizeName + "/apps/quendra-burger.png";
    const std::string scratch = "/tmp/quendra-window-icon-" + std::to_string(getpid()) + "-" + sizeName;
    std::vector<unsigned char> planes[2];
    int channelsOf[2] = {0, 0};
    const char* options[2] = {"", "-alpha "};
    Icon icon;
    for (int plane = 0; plane < 2; ++plane) {
        std::string ignored;
        const std::string path = scratch + (plane ? ".pgm" : ".ppm");
        EXPECT_TRUE(runCommand(std::string("pngtopnm ") + options[plane] + "'" + png + "' > '" + path + "'", ignored))
            << "pngtopnm failed on " << png << " (netpbm is needed)";
        unsigned char* samples = readPpm(path.c_str(), icon.width, icon.height, channelsOf[plane]);
        if (samples)
            planes[plane].assign(samples, samples + std::size_t(icon.width) * icon.height * channelsOf[plane]);
        delete[] samples;
        unlink(path.c_str());
    }
    if (channelsOf[0] != 3 || channelsOf[1] != 1 || planes[1].size() * 3 != planes[0].size())
        return Icon();
    for (std::size_t i = 0; i < planes[1].size(); ++i)
        icon.rgba.insert(icon.rgba.end(), {planes[0][i * 3], planes[0][i * 3 + 1], planes[0][i * 3 + 2], planes[1][i]});
    return icon;
}

class WindowIdentity : public testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X display (the test runs under with-xvfb.sh)";
    }
    void TearDown() override {
        stopGame(game);
        if (display)
            XCloseDisplay(display);
        scratch.reset();
    }

    // Starts the game from a copy of the image folder whose bun.ppm holds bunBytes (the real one
    // when null, none when empty) and waits for the end of start-up, when the window is named.
    void startWith(const char* bunBytes) {
        GameCommand how = builtGame();
        if (bunBytes) {
            scratch.reset(new ScratchFolder("quendra-window-identity"));
            ASSERT_TRUE(scratch->made());
            folder = scratch->path();
            ASSERT_EQ(runProgram(shellCommand("ln -s '" + std::string(QUENDRA_TEXTURE_DIR) + "'/* '" + folder + "'/")).status, 0);
            ASSERT_EQ(unlink((folder + "/bun.ppm").c_str()), 0);
            if (*bunBytes)
                std::ofstream(folder + "/bun.ppm", std::ios::binary) << bunBytes;
            how.workingDir = folder;
        }
        startAs(how);
    }

    // Starts the game as told, and waits for the end of start-up.
    void startAs(GameCommand how) {
        how.captureErrors = true;
        ASSERT_TRUE(startProgram(game, how)) << "the game's window did not appear";
        ASSERT_TRUE(waitForLine(game, "text-0.ppm Works")) << "start-up did not finish";
        window = std::strtoul(game.windowId.c_str(), nullptr, 10);
        ASSERT_NE(window, 0u) << game.windowId;
    }

    // The class and the name, the same whatever became of the icon.
    void expectClassAndName() {
        XClassHint hint = {nullptr, nullptr};
        ASSERT_NE(XGetClassHint(display, window, &hint), 0) << "no WM_CLASS";
        EXPECT_STREQ(hint.res_name, "quendra-burger");
        EXPECT_NE(desktopEntryValue("StartupWMClass"), "") << "the desktop entry names no StartupWMClass";
        EXPECT_EQ(hint.res_class, desktopEntryValue("StartupWMClass"));
        XFree(hint.res_name);
        XFree(hint.res_class);

        const Property name = readProperty(display, window, "_NET_WM_NAME");
        ASSERT_TRUE(name.present) << "no _NET_WM_NAME";
        EXPECT_EQ(name.type, XInternAtom(display, "UTF8_STRING", False));
        EXPECT_EQ(name.format, 8);
        EXPECT_EQ(std::string(name.bytes.begin(), name.bytes.end()), "Quendra Burger Simulator");
    }

    // Standard error as the game wrote it so far.
    std::string errorsSoFar() {
        pumpErrors(game, 200);
        return game.errors;
    }

    Display* display = nullptr;
    Window window = 0;
    GameProcess game;
    std::unique_ptr<ScratchFolder> scratch;
    std::string folder;
};

// The window's _NET_WM_ICON: 48 and 64 px, each pixel for pixel the desktop icon of its size.
void expectTheDesktopsIcons(Display* display, Window window) {
    const Property icon = readProperty(display, window, "_NET_WM_ICON");
    ASSERT_TRUE(icon.present) << "no _NET_WM_ICON";
    EXPECT_EQ(icon.type, XA_CARDINAL);
    EXPECT_EQ(icon.format, 32);
    const std::map<int, Icon> icons = splitIcons(icon.items);
    ASSERT_EQ(icons.size(), 2u) << "two sizes, laid out as width, height, pixels";
    for (const int size : {48, 64}) {
        SCOPED_TRACE("the " + std::to_string(size) + " px icon");
        ASSERT_EQ(icons.count(size), 1u);
        const Icon& shown = icons.at(size);
        EXPECT_EQ(shown.height, size);
        const Icon drawn = desktopIcon(size);
        ASSERT_EQ(drawn.width, size);
        ASSERT_EQ(shown.rgba.size(), drawn.rgba.size());
        const std::size_t last = shown.rgba.size() - 4, centre = (std::size_t(size) * size / 2 + size / 2) * 4;
        EXPECT_EQ(shown.rgba[3], 0) << "the top left corner is clear";
        EXPECT_EQ(shown.rgba[last + 3], 0) << "the bottom right corner is clear";
        EXPECT_EQ(shown.rgba[centre + 3], 255) << "the centre is opaque";
        int differing = 0;
        for (std::size_t i = 0; i < shown.rgba.size(); ++i)
            differing += shown.rgba[i] != drawn.rgba[i];
        EXPECT_EQ(differing, 0) << "samples that differ from the desktop icon; the centre pixel is "
                                << int(shown.rgba[centre]) << "," << int(shown.rgba[centre + 1]) << ","
                                << int(shown.rgba[centre + 2]) << ", the desktop icon's "
                                << int(drawn.rgba[centre]) << "," << int(drawn.rgba[centre + 1]) << ","
                                << int(drawn.rgba[centre + 2]);
    }
}

// Where a start finds the images: in the working directory, or as both launchers start the game
// (tools/play.sh and the installed command), with --images DIR from the player's own folder.
struct StartCase {
    const char* name;
    bool inTheImageFolder;             // started there; otherwise in an empty folder of its own
    std::vector<std::string> images;   // the --images arguments; "pictures" is a link there to the images
};

const StartCase startCases[] = {
    {"InTheImageFolder", true, {}},
    {"ImagesNamedFromAnotherFolder", false, {"--images", QUENDRA_TEXTURE_DIR}},
    {"ImagesNamedWithAnEqualsSign", false, {std::string("--images=") + QUENDRA_TEXTURE_DIR}},
    {"ImagesNamedRelativeToAnotherFolder", false, {"--images", "pictures"}},
};

class IconStartTest : public WindowIdentity, public testing::WithParamInterface<StartCase> {};

TEST_P(IconStartTest, ClassNameAndIconAreTheDesktopsOwn) {
    const StartCase& row = GetParam();
    GameCommand how = builtGame();
    how.words.insert(how.words.end(), row.images.begin(), row.images.end());
    if (!row.inTheImageFolder) {
        scratch.reset(new ScratchFolder("quendra-window-elsewhere"));
        ASSERT_TRUE(scratch->made());
        ASSERT_EQ(symlink(QUENDRA_TEXTURE_DIR, scratch->file("pictures").c_str()), 0);
        how.workingDir = scratch->path();
    }
    ASSERT_NO_FATAL_FAILURE(startAs(how));
    expectClassAndName();
    expectTheDesktopsIcons(display, window);
    EXPECT_EQ(errorsSoFar(), "");
}

INSTANTIATE_TEST_SUITE_P(Starts, IconStartTest, testing::ValuesIn(startCases),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

struct BadBunCase {
    const char* name;
    const char* bytes;     // bun.ppm's content; empty: no file
    const char* errors;    // all of standard error
};

class BadBunTest : public WindowIdentity, public testing::WithParamInterface<BadBunCase> {};

TEST_P(BadBunTest, NoIconAndTheImageNamedOnce) {
    const BadBunCase& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(startWith(row.bytes));
    expectClassAndName();
    EXPECT_FALSE(readProperty(display, window, "_NET_WM_ICON").present);
    EXPECT_EQ(errorsSoFar(), row.errors);
}

// The game's own lines carry its name; the reader's "Bitmaps not implemented" is written as it is.
#define GAME "quendra-burger: "
#define PLACEHOLDER "; showing a placeholder instead. The game looks for its images in the working directory.\n"
INSTANTIATE_TEST_SUITE_P(BunImages, BadBunTest, testing::Values(
    BadBunCase{"Missing", "", GAME "Cannot read the image \"bun.ppm\"" PLACEHOLDER},
    BadBunCase{"Bitmap", "P1\n2 2\n0 1 1 0\n", "Bitmaps not implemented\n" GAME "Cannot read the image \"bun.ppm\"" PLACEHOLDER},
    BadBunCase{"NoPixels", "P6\n0 0\n255\n", GAME "There are no pixels in the image \"bun.ppm\"" PLACEHOLDER},
    BadBunCase{"WidthBeyondTheIntRange", "P6\n99999999999999999999 1\n255\n\x01\x02\x03",
               GAME "A number in the header is out of range in the image \"bun.ppm\"" PLACEHOLDER}),
    [](const testing::TestParamInfo<BadBunCase>& info) { return std::string(info.param.name); });

// The window as a window manager first sees it: the test takes the window manager's part
// (SubstructureRedirect on the root), so the game's map comes to it as a MapRequest and leaves
// the window unmapped until the test maps it. The class, the name, the icon and the size hints
// (with the gravity an offset from the right or the bottom implies) must be there already.
struct FirstMapCase {
    const char* name;
    std::vector<std::string> geometry;
    int gravity;
    int x, y, width, height;  // the window's place and size at the map, on the 1280 x 1024 screen
};

const FirstMapCase firstMapCases[] = {
    {"BuiltIn", {}, NorthWestGravity, 200, 300, 500, 500},
    {"FromTheRight", {"-geometry", "300x300-50+60"}, NorthEastGravity, 1280 - 50 - 300, 60, 300, 300},
    {"FromTheBottom", {"-geometry", "+0-0"}, SouthWestGravity, 0, 1024 - 500, 500, 500},
    {"FromTheLowerRight", {"-geometry", "-0-0"}, SouthEastGravity, 1280 - 500, 1024 - 500, 500, 500},
};

class FirstMapTest : public WindowIdentity, public testing::WithParamInterface<FirstMapCase> {
protected:
    // Waits for the MapRequest of a window, granting any configure request on the way.
    Window awaitMapRequest() {
        const Clock::time_point start = Clock::now();
        while (msSince(start) < 20000) {
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == MapRequest)
                    return event.xmaprequest.window;
                if (event.type == ConfigureRequest) {
                    const XConfigureRequestEvent& asked = event.xconfigurerequest;
                    XWindowChanges changes = {asked.x, asked.y, asked.width, asked.height, asked.border_width,
                                              asked.above, asked.detail};
                    XConfigureWindow(display, asked.window, static_cast<unsigned int>(asked.value_mask), &changes);
                }
            }
            usleep(5000);
        }
        return None;
    }
};

int redirectRefused = 0;
int noteRedirectRefused(Display*, XErrorEvent* error) {
    redirectRefused = error->error_code;
    return 0;
}

TEST_P(FirstMapTest, EverythingTheWindowManagerReadsIsThere) {
    const FirstMapCase& row = GetParam();
    const Window root = DefaultRootWindow(display);
    redirectRefused = 0;
    XErrorHandler previous = XSetErrorHandler(noteRedirectRefused);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    XSetErrorHandler(previous);
    ASSERT_EQ(redirectRefused, 0) << "another window manager runs on this display";

    scratch.reset(new ScratchFolder("quendra-first-map"));
    ASSERT_TRUE(scratch->made());
    GameCommand how = builtGame();
    how.workingDir = scratch->path();  // as the launchers start it
    how.words.insert(how.words.end(), {"--images", QUENDRA_TEXTURE_DIR});
    how.words.insert(how.words.end(), row.geometry.begin(), row.geometry.end());
    how.captureErrors = true;
    ASSERT_TRUE(launchProgram(game, how));
    window = awaitMapRequest();
    ASSERT_NE(window, None) << "no MapRequest came";

    XWindowAttributes attributes;
    ASSERT_NE(XGetWindowAttributes(display, window, &attributes), 0);
    EXPECT_EQ(attributes.map_state, IsUnmapped);
    expectClassAndName();
    expectTheDesktopsIcons(display, window);
    XSizeHints hints = {};
    long supplied = 0;
    ASSERT_NE(XGetWMNormalHints(display, window, &hints, &supplied), 0) << "no WM_NORMAL_HINTS";
    EXPECT_TRUE(hints.flags & PWinGravity) << "no gravity";
    EXPECT_EQ(hints.win_gravity, row.gravity);
    EXPECT_TRUE(hints.flags & PMaxSize) << "no largest size";
    EXPECT_GE(hints.max_width, 1280) << "GL asks a driver to draw at least the screen";
    EXPECT_GE(hints.max_height, 1024);
    EXPECT_TRUE(hints.flags & USPosition);
    EXPECT_EQ(attributes.x, row.x);
    EXPECT_EQ(attributes.y, row.y);
    EXPECT_EQ(attributes.width, row.width);
    EXPECT_EQ(attributes.height, row.height);

    XMapWindow(display, window);
    XSelectInput(display, root, NoEventMask);  // the test's part as a window manager ends here
    XSync(display, False);
    ASSERT_TRUE(waitForWindow(game));
    ASSERT_TRUE(waitForLine(game, "text-0.ppm Works"));
    ASSERT_TRUE(pressEscape(game));
    EXPECT_EQ(waitForExit(game), 0);
    runXdotool({"keyup", "Escape"});
    EXPECT_EQ(errorsSoFar(), "");
}

INSTANTIATE_TEST_SUITE_P(Geometries, FirstMapTest, testing::ValuesIn(firstMapCases),
    [](const testing::TestParamInfo<FirstMapCase>& info) { return std::string(info.param.name); });

// A rule of openbox's by the window's class, as a player writes one in rc.xml: no decorations and
// maximized. Each of three starts must find the window matched.
TEST_F(WindowIdentity, AnOpenboxRuleByClassTakesEffect) {
    scratch.reset(new ScratchFolder("quendra-openbox-rule"));
    ASSERT_TRUE(scratch->made());
    const std::string configuration = scratch->file("rc.xml");
    ASSERT_TRUE(writeFile(configuration,
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<openbox_config xmlns=\"http://openbox.org/3.4/rc\"><applications>\n"
                          "  <application class=\"" + desktopEntryValue("StartupWMClass") + "\">\n"
                          "    <decor>no</decor><maximized>true</maximized>\n"
                          "  </application>\n"
                          "</applications></openbox_config>\n"));
    GameProcess windowManager;
    ASSERT_TRUE(startWindowManager(windowManager, {"--config-file", configuration})) << "openbox did not start";

    const Atom vertical = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom horizontal = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("start " + std::to_string(run));
        GameProcess player;
        ASSERT_TRUE(startProgram(player, builtGame()));
        ASSERT_TRUE(waitForLine(player, "text-0.ppm Works"));
        const Window shown = std::strtoul(player.windowId.c_str(), nullptr, 10);
        const auto matched = [&] {
            const Property state = readProperty(display, shown, "_NET_WM_STATE");
            const Property extents = readProperty(display, shown, "_NET_FRAME_EXTENTS");
            const auto has = [&](Atom atom) {
                return std::find(state.items.begin(), state.items.end(), atom) != state.items.end();
            };
            XWindowAttributes attributes;
            return has(vertical) && has(horizontal) && extents.items == std::vector<unsigned long>(4, 0) &&
                   XGetWindowAttributes(display, shown, &attributes) && attributes.width == 1280 &&
                   attributes.height == 1024;
        };
        const Clock::time_point shownAt = Clock::now();
        while (!matched() && msSince(shownAt) < 20000)
            usleep(20000);
        EXPECT_TRUE(matched()) << "the window is not maximized without decorations: the rule did not match";
        ASSERT_TRUE(runXdotool({"windowactivate", "--sync", player.windowId}));
        ASSERT_TRUE(pressEscape(player));
        EXPECT_EQ(waitForExit(player), 0);
        runXdotool({"keyup", "Escape"});
        stopGame(player);
    }
    stopGame(windowManager);
    runProgram({"xprop", "-root", "-remove", "_NET_SUPPORTING_WM_CHECK"});
}

}  // namespace
