#pragma once
// The recording of a played session, as `salon play --record` writes it and
// `salon replay` reads it (README, "Recordings"): a header with everything the
// game started from, then one record per thing the game was told or read from
// outside, in the order it happened. Numbers are little-endian; texts are a
// u32 length and that many bytes.
//
//   header  "SALONREC" u32 format  text gameVersion  u64 seed  i8 consent (-1: asked)
//           text adOutcome  u8 startFlow  u16 devices (kDevice* bits)  text script
//           text save (a saves export of the store at start)  u32 files, each: text name, text content
//   records u8 tag, then its fields (see Tag)
#include <cstdint>
#include <string>
#include <vector>

namespace replay {

inline constexpr char kMagic[8] = {'S', 'A', 'L', 'O', 'N', 'R', 'E', 'C'};
inline constexpr uint32_t kFormatVersion = 1;
// A state hash is kept every this many frames of the world (10 s at 60 a
// second: hashing the scene every second would make a recorded headless frame
// cost twice an unrecorded one), and at the end.
inline constexpr uint64_t kHashEvery = 600;

// The window's devices the game read through the recording (each answer is
// in it); the others were the headless ones, which answer the same again.
enum DeviceBit : uint16_t {
    kDeviceWallClock = 1,
    kDeviceConnectivity = 2,
    kDeviceConsent = 4,
    kDeviceReview = 8,
    kDeviceDependencyCheck = 16,
    // Not a device: the session kept its save and service files in data folders.
    kDeviceDataFolders = 32,
    kDeviceNotifications = 64,
    kDeviceUrlOpener = 128,
    kDeviceHaptics = 256,
};

enum class Tag : uint8_t {
    Step = 'S',         // f64 real seconds (0: exactly one headless frame): the world runs a frame
    Pump = 'P',         // the outside services' answers due now, without a frame (an ad holds the world)
    Stick = 'J',        // f32 x, f32 y: the stick the frame's input read
    Wall = 'W',         // i64 nanoseconds since 1970: a reading of the wall clock
    Online = 'N',       // u8: an answer of the connectivity
    Viewer = 'V',       // u8: a viewer watches the ads (from now on) or not
    AdClick = 'K',      // the viewer tapped the ad on screen
    AdClose = 'A',      // u8 watched to the end: the viewer closed the ad on screen
    Click = 'B',        // u32 depth, depth x u32 index (root, child, ...), text path: a UI button clicked
    StoreInt = 'I',     // text key, i32 value: the window wrote a setting into the save
    Rebind = 'R',       // the scene's joysticks were bound to the stick again
    Call = 'Q',         // u8 service: the game asked a service (an answer follows, now or later)
    Answer = 'a',       // u8 service, u8 during the call, then the service's fields (see Service)
    LaunchResult = 'L', // u8: what the review's launch returned
    Result = 'r',       // u8 ok, text error: what a reminder, page or rumble asked of the device came to
    FrameEnd = '|',     // one frame of the window is done
    Hash = 'H',         // u64 frame count, u64 state hash
    End = 'E',          // u8 ending, u64 frame count, u64 state hash: the session ended here
};

// The services that answer later; the fields of their answers.
enum class Service : uint8_t {
    Consent = 1,         // u8 answer, text message
    ReviewPrepare = 2,   // u8 ok, text error
    ReviewLaunch = 3,    // u8 ok, text error
    DependencyCheck = 4, // u8 status
};

enum class Ending : uint8_t { Ended = 0, Failed = 1, NoGame = 2 };

// What a recording starts from.
struct RecordingStart {
    std::string gameVersion;
    uint64_t seed = 1;
    int consent = -1; // an engine::ConsentAnswer given without asking; -1: the window asked
    std::string adOutcome = "watched";
    bool startFlow = false; // the splash, consent and menus first; else straight into the game
    uint16_t devices = 0;
    std::string script; // the scenario run in the window first; empty: none
    std::string save;   // the store's content at start, as `salon saves export` writes it
    struct File {
        std::string name; // "config/ads.json", "config/remote_values.json", "state/remote_config_cache.json"
        std::string content;
    };
    std::vector<File> files;
};

const char* tagName(Tag tag);

} // namespace replay
