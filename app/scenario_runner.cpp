/*
 * Plays a list of scenario commands against one headless game session and prints a JSON line for
 * each command it carries out. runScenarioFile parses the whole script before runScenario hands it
 * to a Runner, so a script with an error in it runs nothing. Runner::run opens the store, then
 * sends the commands through execute, which starts the game at the first one that needs it; store
 * commands ahead of that work on the save alone. A failed command lets the script go on but makes
 * the exit code 1, while a game that cannot start or step sets stopped_ and ends the run. The seed
 * and the bot carry over from command to command.
 */
#include "scenario_runner.h"

#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "bot/bot_policy.h"
#include "bot/salon_bot.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/json/json_document.h"
#include "engine/platform/house_ads.h"
#include "engine/save/save_store.h"
#include "engine/scene/content_library.h"
#include "engine/scene/live_fields.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "headless_run.h"
#include "nav_planner.h"
#include "unsaved_progress.h"
#include "walker.h"

namespace {

using Json = nlohmann::ordered_json;

Json vec3Json(glm::vec3 v) {
    return Json::array({engine::jsonFloat(v.x), engine::jsonFloat(v.y), engine::jsonFloat(v.z)});
}

// Bytes that are not UTF-8 are replaced, since dump() throws on them by default and a failed check
// must still be able to print its values.
std::string shown(const Json& v) {
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Equal as JSON; numbers (also inside arrays and objects) within `near` when given.
bool matches(const Json& actual, const Json& want, const Json* near) {
    // The bound is included: with `near` 0.5, 10.5 matches 10 and 10.6 does not.
    if (near && actual.is_number() && want.is_number())
        return std::abs(actual.get<double>() - want.get<double>()) <= near->get<double>();
    // Lengths must agree before the elements are compared in pairs, so the index is valid in both
    // arrays.
    if (near && actual.is_array() && want.is_array()) {
        if (actual.size() != want.size()) return false;
        for (size_t i = 0; i < actual.size(); ++i)
            if (!matches(actual[i], want[i], near)) return false;
        return true;
    }
    // Equal sizes plus each wanted key being present rule out extra members, so looping over
    // `want` is enough. The order of the members plays no part here.
    if (near && actual.is_object() && want.is_object()) {
        if (actual.size() != want.size()) return false;
        for (auto it = want.begin(); it != want.end(); ++it)
            if (!actual.contains(it.key()) || !matches(actual[it.key()], it.value(), near)) return false;
        return true;
    }
    // Reached without `near`, and also with it for strings, booleans, null and values of different
    // kinds, for which a distance has no meaning.
    return actual == want;
}

// What one command came to.
struct Result {
    bool ok = true;
    std::string error;
    Json extra = Json::object(); // members after "ok": value, time, ...

    // `extra` starts out empty, but a caller may still add to it: walk and expectValue put the
    // value they reached beside the error.
    static Result fail(std::string why) { return {false, std::move(why), Json::object()}; }
    static Result value(Json v) {
        Result r;
        r.extra["value"] = std::move(v);
        return r;
    }
};

// Holds what outlives a single command: the game, the seed for its next start, the bot and the two
// flags that decide the exit code. The streams are kept as references and must outlive the Runner;
// the options are its own copy.
class Runner {
public:
    Runner(const SessionOptions& options, std::ostream& out, std::ostream& err)
        : options_(options), seed_(options.seed), out_(out), err_(err) {}

    int run(const std::vector<ScenarioCommand>& script) {
        // Opened ahead of the commands, so that store commands can prepare a save before any game
        // runs on it.
        if (!game_.openStore(options_.saveFile)) {
            for (const auto& e : game_.errors())
                err_ << e << "\n";
            err_ << "salon run: could not open the save\n";
            return 1;
        }
        for (const ScenarioCommand& c : script) {
            Result r = execute(c);
            // Printed before stopped_ is looked at, so the command that ended the game still gets
            // its line with the error.
            print(c, r);
            if (!r.ok) failed_ = true;
            if (stopped_) {
                for (const auto& e : game_.errors())
                    err_ << e << "\n";
                err_ << "salon run: the game could not go on; stopped at line " << c.line << "\n";
                return 1;
            }
        }
        // Comes after the last command, and a false here gives 1 even when the whole script
        // passed.
        if (!storeProgressBeforeExit(game_.store(), options_.saveFile, "salon run")) return 1;
        return failed_ ? 1 : 0;
    }

private:
    // The order of the tests matters: what stands above the start check runs without a game, what
    // stands below it may rely on one.
    Result execute(const ScenarioCommand& c) {
        const Json& a = c.args;
        const std::string& d = c.name;
        if (d == "log") {
            Result r;
            r.extra["text"] = a["text"];
            return r;
        }
        // Just remembers the number; startGame passes it on, so a running game is unaffected,
        // which the note tells the script's author.
        if (d == "seed") {
            seed_ = a["value"].get<uint64_t>();
            Result r;
            if (game_.running())
                r.extra["note"] = "the game is running: the seed counts from the next restart";
            return r;
        }
        if (d.starts_with("store_")) return storeCommand(d, a);
        // Taken before the general "expect" below, which would start a game and looks for "get",
        // "active" or "position" instead.
        if (d == "expect" && a.contains("store"))
            return expectValue(a, storeValue(a["store"].get<std::string>()));

        if (d == "restart") {
            if (!startGame(true)) return Result::fail(startError());
            return {};
        }
        // The first command that needs a game starts it, so a script need not begin with
        // "restart".
        if (!game_.running() && !startGame(false)) return Result::fail(startError());

        // Rounds to the nearest frame: at 0.02 seconds a frame, 0.105 seconds is 5.25 frames and
        // becomes 5, where stick would play 6.
        if (d == "wait") return frames(std::llround(a["seconds"].get<double>() / frameTime()));
        if (d == "frames") return frames(a["count"].get<long long>());
        if (d == "stick") return stick(a);
        if (d == "walk_to") return walk(a);
        if (d == "bot") return bot(a);
        if (d == "expect") {
            Result actual = a.contains("get")      ? get(a["get"]["path"], a["get"]["field"])
                            : a.contains("active") ? active(a["active"])
                                                   : position(a["position"]);
            // An object or field that could not be read is reported as such, not as a value that
            // differs from the expected one.
            if (!actual.ok) return actual;
            return expectValue(a, actual.extra["value"]);
        }
        if (d == "get") return get(a["path"], a["field"]);
        if (d == "set") return set(a);
        if (d == "dump") {
            std::string error;
            engine::GameObject* o = object(a["path"], error);
            if (!o) return Result::fail(error);
            return Result::value(inspector().dump(*o, a.value("children", false)));
        }
        if (d == "active") return active(a["path"]);
        if (d == "click") return click(a["path"]);
        if (d == "position") return position(a["path"]);
        if (d == "ad") return adOutcome(a);
        return Result::fail("\"" + d +
                            "\" is not handled"); // the script check lets only known commands through
    }

    // ---- the game ----

    Result adOutcome(const Json& a) {
        // Null when the game runs on some other ad network; there is then no queue to put the
        // outcome in.
        engine::HouseAdNetwork* ads = engine::HouseAdNetwork::of(game_.world().platform().mediationAds);
        if (!ads) return Result::fail("this game's ad networks are not the house-ad network");
        const std::string outcome = a["outcome"].get<std::string>();
        // The outcome must be a name adOutcomeFromName knows, because its result is dereferenced
        // without a test.
        ads->queueOutcome(*engine::adOutcomeFromName(outcome), a.value("click", false));
        return Result::value(outcome);
    }

    bool startGame(bool restart) {
        // Dropped before the start, so the next bot command builds a new one and its report begins
        // again from nothing.
        bot_.reset(); // a new game is a new player
        botBegun_ = false;
        // A copy takes the current seed, leaving options_ as the caller gave them.
        SessionOptions options = options_;
        options.seed = seed_;
        // "restart" as a script's first command finds nothing running and becomes a plain start.
        // Both ways use seed_.
        const bool ok = restart && game_.running() ? game_.restart(seed_) : game_.start(options);
        if (!ok) stopped_ = true;
        return ok;
    }

    std::string startError() const {
        std::string out = "the game could not start";
        for (const auto& e : game_.errors())
            out += "; " + e;
        return out;
    }

    double frameTime() { return game_.world().config().headlessFrameTime; }

    // Stops at the first step that fails and marks the run as over. A count of zero or less steps
    // nothing and succeeds.
    bool stepFrames(long long count) {
        for (long long i = 0; i < count; ++i)
            if (!game_.step()) {
                stopped_ = true;
                return false;
            }
        return true;
    }

    // Adds the game's time after the command, so the output shows when in the game each result was
    // reached.
    Result timed(Result r) {
        r.extra["time"] = game_.world().time().time;
        return r;
    }

    Result frames(long long count) {
        if (!stepFrames(count)) return Result::fail("a frame failed: " + joinedErrors());
        return timed({});
    }

    // Holds the stick at one position for a number of frames. The count rounds up, with 1e-9 taken
    // off first so that a quotient a hair above a whole number does not cost an extra frame: at
    // 0.02 seconds a frame, 0.1 seconds plays 5 frames and 0.11 plays 6.
    Result stick(const Json& a) {
        game_.rebindJoysticks();
        // A segment of s seconds covers the frames that start within s seconds.
        const long long count =
            static_cast<long long>(std::ceil(a["seconds"].get<double>() / frameTime() - 1e-9));
        game_.joystick().set(a["h"].get<float>(), a["v"].get<float>());
        const bool ok = stepFrames(count);
        // Centred before the outcome is looked at; a stick left pushed would go on steering the
        // player through later commands.
        game_.joystick().set(0.0f, 0.0f);
        if (!ok) return Result::fail("a frame failed: " + joinedErrors());
        return timed({});
    }

    Result walk(const Json& a) {
        std::string error;
        engine::GameObject* target = object(a["path"], error);
        if (!target) return Result::fail(error);
        WalkRequest request;
        // The position is read once, before the walk: the request carries a place and not the
        // object.
        request.target = target->transform().position();
        // Passing the request's own value as the fallback keeps WalkRequest's defaults for
        // whatever the script leaves out.
        request.radius = a.value("radius", request.radius);
        request.timeout = a.value("timeout", request.timeout);
        NavPlanner planner;
        WalkOutcome outcome = walkTo(game_, planner, request);
        // Not arriving is an ordinary failure and the script goes on; a failed scene ends the run.
        if (game_.scenes().failed()) stopped_ = true;
        Result r = outcome.arrived ? Result{} : Result::fail(outcome.error);
        // Filled in for a failed walk too, so the line shows where the player ended up and how far
        // off that was.
        r.extra["value"] = {{"position", vec3Json(outcome.position)},
                            {"distance", engine::jsonFloat(outcome.distance)},
                            {"seconds", outcome.seconds},
                            {"path", planner.used()}};
        return timed(std::move(r));
    }

    // The salon bot plays on for a while, through the stick; one bot for the
    // whole game, so its report runs on across bot commands.
    Result bot(const Json& a) {
        if (!bot_) {
            // The scenario's bot plays as `salon sim` does by default.
            BotPolicy policy;
            std::string error;
            // A policy that does not load fails this command alone: bot_ stays empty, the game
            // goes on, and a later bot command tries again.
            if (!loadBotPolicy(options_.contentDir / "bot", "greedy", policy, error))
                return Result::fail(error);
            bot_ = std::make_unique<SalonBot>(std::move(policy));
        }
        // The last argument is true for the first stretch in a game and false when the same bot
        // carries on.
        const bool ok = playHeadless(game_, *bot_, a["seconds"].get<double>(), !botBegun_);
        botBegun_ = true;
        // Centred so that the bot's last push does not go on steering in the commands that follow.
        game_.joystick().set(0.0f, 0.0f);
        if (!ok) {
            stopped_ = true;
            return Result::fail("a frame failed: " + joinedErrors());
        }
        // These figures cover the bot's play since the game started, not just this command; a
        // script that wants one stretch has to subtract.
        const BotReport& report = bot_->report();
        Json purchases = Json::array();
        // Kind, row and id joined by spaces: "area", "Floor" and 3 give "area Floor 3", and an
        // empty row gives "area 3" without a double space.
        for (const BotPurchase& p : report.purchases)
            purchases.push_back(p.kind + (p.row.empty() ? "" : " " + p.row) + " " + std::to_string(p.id));
        Result r;
        r.extra["value"] = {{"tutorialDoneAt", report.tutorialDoneAt},
                            {"purchases", std::move(purchases)},
                            {"served", report.served},
                            {"watchdog", report.watchdog.size()}};
        return timed(std::move(r));
    }

    // Gives a fixed text when the game recorded no error, so a message built from it does not end
    // in a bare colon.
    std::string joinedErrors() const {
        std::string out;
        for (const auto& e : game_.errors())
            out += (out.empty() ? "" : "; ") + e;
        return out.empty() ? "no reason given" : out;
    }

    // Made afresh for each use, so it works on the world and components the game has now, also
    // after a restart.
    engine::Inspector inspector() {
        return engine::Inspector(game_.world(), game_.components(), &game_.content());
    }

    // The object at `path`, or nullptr with `error` naming the first name
    // that is not there and what is there instead.
    engine::GameObject* object(const Json& pathJson, std::string& error) {
        const std::string path = pathJson.get<std::string>();
        // The usual way out. The walk below is there to explain a failure: for "Shop/Desk/Lamp"
        // without a Desk it says there is no "Desk" under "Shop" and lists what is there.
        if (engine::GameObject* o = game_.world().find(path)) return o;
        // `rest` is a view into `path`, which therefore has to stay alive and unchanged through
        // the loop.
        std::string_view rest = path;
        const engine::Transform* at = nullptr;
        std::string walked;
        while (true) {
            const size_t slash = rest.find('/');
            const std::string_view name = rest.substr(0, slash);
            std::vector<std::string> names;
            const engine::Transform* found = nullptr;
            if (!at) {
                for (engine::GameObject* r : game_.world().roots()) {
                    names.push_back(r->name());
                    // Keeps the first of several objects with the same name, while the loop runs
                    // on to collect the names for the message.
                    if (!found && r->name() == name) found = &r->transform();
                }
            } else {
                for (engine::Transform* child : at->children()) {
                    names.push_back(child->gameObject().name());
                    if (!found && child->gameObject().name() == name) found = child;
                }
            }
            // Ends at the first name that is not there or at the last part of the path, so the
            // loop runs at most once for each part.
            if (!found || slash == std::string_view::npos) {
                std::string list;
                for (const auto& n : names)
                    list += (list.empty() ? "" : ", ") + n;
                error =
                    "no object \"" + std::string(name) + "\" " +
                    (walked.empty() ? std::string("at the top of the scene") : "under \"" + walked + "\"") +
                    (list.empty() ? " (there is nothing there)" : " (there: " + list + ")");
                return nullptr;
            }
            walked += (walked.empty() ? "" : "/") + std::string(name);
            at = found;
            // Needs a real slash: npos + 1 wraps to 0 and would leave `rest` as it was, but the
            // return above has dealt with that case.
            rest.remove_prefix(slash + 1);
        }
    }

    Result get(const Json& path, const Json& field) {
        std::string error;
        engine::GameObject* o = object(path, error);
        if (!o) return Result::fail(error);
        engine::FieldValue v = inspector().getField(*o, field.get<std::string>());
        if (!v.ok()) return Result::fail(path.get<std::string>() + ": " + v.error);
        return Result::value(std::move(v.value));
    }

    Result set(const Json& a) {
        std::string error;
        engine::GameObject* o = object(a["path"], error);
        if (!o) return Result::fail(error);
        // setField answers with the error text, and an empty one means the value was set.
        error = inspector().setField(*o, a["field"].get<std::string>(), a["value"]);
        if (!error.empty()) return Result::fail(a["path"].get<std::string>() + ": " + error);
        return {};
    }

    Result active(const Json& path) {
        std::string error;
        engine::GameObject* o = object(path, error);
        if (!o) return Result::fail(error);
        return Result::value(o->activeInHierarchy());
    }

    // A tap on a button: refused, with the reason and the path, where a player's tap would do nothing.
    Result click(const Json& pathJson) {
        std::string error;
        engine::GameObject* o = object(pathJson, error);
        if (!o) return Result::fail(error);
        const std::string path = pathJson.get<std::string>();
        auto* button = o->getComponent<engine::Button>();
        if (!button) return Result::fail(path + ": the object has no Button");
        if (!o->activeInHierarchy()) {
            const engine::GameObject* off = o;
            // Climbs to the root and overwrites `off` on the way, so the outermost object that is
            // switched off gets named: with both a panel and the canvas above it off, the canvas,
            // which has to come on first.
            for (const engine::Transform* t = &o->transform(); t; t = t->parent())
                if (!t->gameObject().activeSelf()) off = &t->gameObject();
            return Result::fail(path + ": the button is not active in the hierarchy (\"" + off->path() +
                                "\" is switched off)");
        }
        if (!button->enabled()) return Result::fail(path + ": the Button is disabled");
        if (!button->interactable) return Result::fail(path + ": the Button is not interactable");
        // Asked last, once the causes that can be named are ruled out.
        if (!button->click()) return Result::fail(path + ": the Button did not take the click");
        return timed({});
    }

    Result position(const Json& path) {
        std::string error;
        engine::GameObject* o = object(path, error);
        if (!o) return Result::fail(error);
        return Result::value(vec3Json(o->transform().position()));
    }

    // ---- the store ----

    Json storeValue(const std::string& key) {
        engine::SaveStore& s = game_.store();
        auto type = s.typeOf(key);
        // A missing key reads as JSON null, so a script can check that a key is absent by
        // expecting null.
        if (!type) return nullptr;
        if (*type == engine::SaveStore::ValueType::Int) return s.getInt(key);
        return s.getString(key);
    }

    Result storeCommand(const std::string& d, const Json& a) {
        engine::SaveStore& s = game_.store();
        if (d == "store_list") {
            Json all = Json::object();
            for (const auto& e : s.entries()) {
                if (e.type == engine::SaveStore::ValueType::Int)
                    all[e.key] = e.intValue;
                else
                    all[e.key] = e.stringValue;
            }
            return Result::value(std::move(all));
        }
        // Read after store_list has returned, since that command works without a key.
        const std::string key = a["key"].get<std::string>();
        if (d == "store_get") return Result::value(storeValue(key));
        bool stored = true;
        if (d == "store_delete") {
            stored = s.deleteKey(key);
        } else { // store_set
            const Json& v = a["value"];
            // The JSON type picks the stored type: "5" is kept as a string and 5 as an int, which
            // a later "expect" tells apart.
            stored = v.is_string() ? s.setString(key, v.get<std::string>()) : s.setInt(key, v.get<int>());
        }
        if (!stored) return Result::fail("the store kept \"" + key + "\" in memory only: " + s.lastError());
        return {};
    }

    Result expectValue(const Json& a, const Json& actual) {
        const Json* near = a.contains("near") ? &a["near"] : nullptr;
        if (matches(actual, a["equals"], near)) return Result::value(actual);
        Result r = Result::fail("expected " + shown(a["equals"]) +
                                (near ? " (within " + shown(*near) + ")" : std::string()) + ", got " +
                                shown(actual));
        // The value found goes into the line as data as well, so a reader need not take it out of
        // the error text.
        r.extra["value"] = actual;
        return r;
    }

    void print(const ScenarioCommand& c, const Result& r) {
        Json line;
        line["line"] = c.line;
        line["do"] = c.name;
        line["ok"] = r.ok;
        if (!r.ok) line["error"] = r.error;
        for (auto it = r.extra.begin(); it != r.extra.end(); ++it)
            line[it.key()] = it.value();
        // std::endl flushes line by line, so a program following the output sees each result at
        // once and the lines so far survive a crash.
        out_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
    }

    SessionOptions options_;
    // Kept apart from options_ because the "seed" command changes it between starts.
    uint64_t seed_;
    std::ostream& out_;
    std::ostream& err_;
    GameSession game_;
    bool failed_ = false;
    bool stopped_ = false; // the game cannot start or go on
    // Empty until the first bot command of a game.
    std::unique_ptr<SalonBot> bot_;
    bool botBegun_ = false;
};

} // namespace

int runScenario(const std::vector<ScenarioCommand>& script, const SessionOptions& options, std::ostream& out,
                std::ostream& err) {
    Runner runner(options, out, err);
    return runner.run(script);
}

// Returns 2 when the script cannot be read or parsed, before any game or save is touched;
// otherwise the 0 or 1 of the run.
int runScenarioFile(const std::filesystem::path& script, const SessionOptions& options, std::ostream& out,
                    std::ostream& err) {
    std::string text;
    if (script == "-") {
        std::ostringstream all;
        // Reads standard input to its end before parsing, so commands piped in do not run as they
        // arrive.
        all << std::cin.rdbuf();
        text = all.str();
    } else {
        std::string error;
        std::optional<std::string> read = readScenarioFile(script, error);
        if (!read) {
            err << "salon run: " << error << "; nothing was run\n";
            return 2;
        }
        text = std::move(*read);
    }
    std::string error;
    auto commands = parseScenario(text, error);
    if (!commands) {
        err << "salon run: " << (script == "-" ? std::string("standard input") : script.string()) << ", "
            << error << "; nothing was run\n";
        return 2;
    }
    return runScenario(*commands, options, out, err);
}
