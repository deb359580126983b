/*
 * Reads the text form of an input timeline into a list of timed events, or builds the same list
 * through chained calls. Loading reads a file up to the size cap and hands the text to parsing,
 * which goes line by line: first the time, then the action, whose arguments two local helpers
 * check and store. The first malformed line ends the parse with an exception. The press and
 * release of a tap or key stroke are stored with the same time, and the input system spreads them
 * over two frames.
 */
#include "platform/input/input_script.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& source, int line, const std::string& problem) {
  throw std::runtime_error(source + ":" + std::to_string(line) + ": " + problem);
}

// A coordinate: pixels, or a percentage of the screen when it ends in '%'.
float Coordinate(const std::string& token, bool& percent, const std::string& source, int line) {
  std::string number = token;
  percent = !number.empty() && number.back() == '%';
  if (percent) number.pop_back();
  try {
    size_t used = 0;
    float v = std::stof(number, &used);
    // stof stops at the first character it cannot use, so the count catches leftovers: "12px" uses
    // 2 of 4 characters and is refused. "nan" and "inf" do parse, hence the finite test. The throw
    // lands in the handler below, which gives one message for all bad forms.
    if (used != number.size() || !std::isfinite(v)) throw std::invalid_argument("");
    return v;
  } catch (const std::exception&) {
    Fail(source, line,
         "expected a coordinate (a finite number of pixels or a percentage),, got '" + token + "'");
  }
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& source) {
  InputScript script;
  std::istringstream lines(text);
  std::string raw;
  int lineNumber = 0;
  while (std::getline(lines, raw)) {
    // Counted before blank and comment lines are skipped, so that error messages match the file.
    ++lineNumber;
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    // Splitting on whitespace also drops the carriage return of CRLF line ends, which Load keeps
    // because it opens the file in binary mode.
    for (std::string t; words >> t;) w.push_back(t);
    if (w.empty()) continue;
    if (w.size() < 2) Fail(source, lineNumber, "expected '<frame or seconds> <action> ...'");

    ScriptedInputEvent e;
    const std::string& when = w[0];
    try {
      size_t used = 0;
      // Words are never empty here, so back() is valid. "1.5s" gives seconds 1.5 and leaves frame
      // at -1; "1.5" is refused, because stoi stops after 1 of its 3 characters.
      if (when.back() == 's') {
        e.seconds = std::stod(when.substr(0, when.size() - 1), &used);
        if (used != when.size() - 1 || !std::isfinite(e.seconds) || e.seconds < 0)
          throw std::invalid_argument("");
      } else {
        e.frame = std::stoi(when, &used);
        if (used != when.size() || e.frame < 1) throw std::invalid_argument("");
      }
    } catch (const std::exception&) {
      Fail(source, lineNumber,
           "'" + when + "' is neither a frame number (1 or more) nor finite seconds like '1.5s'");
    }

    const std::string& action = w[1];
    auto readPosition = [&](bool required) {
      // Only a bare "up" returns here, with positionGiven left false so that the release takes the
      // script's last position.
      if (w.size() == 2 && !required) return;
      if (w.size() != 4) Fail(source, lineNumber, "'" + action + "' expects X Y");
      e.position.x = Coordinate(w[2], e.xPercent, source, lineNumber);
      e.position.y = Coordinate(w[3], e.yPercent, source, lineNumber);
      e.positionGiven = true;
    };
    auto readKey = [&] {
      if (w.size() != 3) Fail(source, lineNumber, "'" + action + "' expects one key name");
      e.key = KeyFromName(w[2].c_str());
      if (e.key == KeyCode::None) Fail(source, lineNumber, "unknown key '" + w[2] + "'");
    };

    if (action == "down" || action == "move" || action == "tap") {
      readPosition(true);
      e.kind = action == "move" ? InputEventKind::PointerMove : InputEventKind::PointerDown;
      script.Add(e);
      if (action == "tap") {  // the release is applied in the next frame (see InputSystem)
        e.kind = InputEventKind::PointerUp;
        script.Add(e);
      }
    } else if (action == "up") {
      readPosition(false);
      e.kind = InputEventKind::PointerUp;
      script.Add(e);
    } else if (action == "key" || action == "keydown" || action == "keyup") {
      readKey();
      e.kind = action == "keyup" ? InputEventKind::KeyUp : InputEventKind::KeyDown;
      script.Add(e);
      if (action == "key") {
        // Only the kind changes, so press and release share one time; the input system holds the
        // release back a frame.
        e.kind = InputEventKind::KeyUp;
        script.Add(e);
      }
    } else if (action == "blur") {
      if (w.size() != 2) Fail(source, lineNumber, "'blur' takes no arguments");
      e.kind = InputEventKind::FocusLost;
      script.Add(e);
    } else {
      Fail(source, lineNumber,
           "unknown action '" + action + "' (down, move, up, tap, key, keydown, keyup, blur)");
    }
  }
  return script;
}

InputScript InputScript::Load(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    throw std::runtime_error(path + ": is a folder, not an input script");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open the input script");
  // Read in pieces up to the cap, so that an endless source (/dev/zero, a pipe) stops there.
  std::string text;
  char buffer[1 << 16];
  // The last read usually fails for coming up short while still delivering bytes, which gcount
  // tells: 70000 bytes arrive as 65536, then 4464, then 0.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, size_t(in.gcount()));
    if (text.size() > kMaxBytes)
      throw std::runtime_error(path + ": the input script is larger than " + std::to_string(kMaxBytes >> 20) +
                               " MiB");
  }
  return Parse(text, path);
}

InputScript& InputScript::Down(int frame, glm::vec2 p) {
  // The -1.0 marks seconds as unused. Frames have to be 1 or more: the input system takes a lower
  // one as timed by seconds, and -1 second is due at once.
  Add({frame, -1.0, InputEventKind::PointerDown, p, true, false, false, KeyCode::None});
  return *this;
}
InputScript& InputScript::Move(int frame, glm::vec2 p) {
  Add({frame, -1.0, InputEventKind::PointerMove, p, true, false, false, KeyCode::None});
  return *this;
}
InputScript& InputScript::Up(int frame) {
  Add({frame, -1.0, InputEventKind::PointerUp, {}, false, false, false, KeyCode::None});
  return *this;
}
InputScript& InputScript::Tap(int frame, glm::vec2 p) {
  Down(frame, p);
  Add({frame, -1.0, InputEventKind::PointerUp, p, true, false, false, KeyCode::None});
  return *this;
}
InputScript& InputScript::Key(int frame, KeyCode key) {
  Add({frame, -1.0, InputEventKind::KeyDown, {}, false, false, false, key});
  Add({frame, -1.0, InputEventKind::KeyUp, {}, false, false, false, key});
  return *this;
}

}  // namespace engine
