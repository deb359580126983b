#pragma once
// The debug log: the one log of the game. Messages and errors, nothing more.
// Sinks (standard output, a file, a test capture) receive every entry in order, as a view of the
// caller's text: writing a message copies nothing, and costs nothing more when nobody listens.
// A run's log starts with one header line (what runs, when, on which graphics). The executable holds
// standard output and the file back until its backend writes the header, so that the header comes
// first even though start-up logs before the graphics are known.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogKind { Message, Error };

// An entry kept by a capture.
struct LogEntry {
  LogKind kind;
  std::string text;
};

class Debug {
 public:
  static void Log(std::string_view text);
  static void LogError(std::string_view text);

  // The text is valid during the call only. A sink may add or remove sinks while it runs: a removed
  // one is not called again, an added one is called from the next entry on.
  using Sink = std::function<void(LogKind kind, std::string_view text)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Writes entries to standard output ("ERROR: " before errors).
  static void EnableStdout(bool on);
  // Appends entries to a file (opened in append mode); empty path closes it. The file is flushed
  // after each error and when it is closed, not after every message.
  static void SetLogFile(const std::string& path);

  // From now until WriteHeader, entries reach the sinks at once but standard output and the file
  // only after the header. Entries still held at exit are written then, without a header.
  static void HoldUntilHeader();
  // Writes one line to standard output and the file (where they are on), then the entries held
  // back; later entries go straight through again. The sinks do not receive it.
  static void WriteHeader(std::string_view line);
};

// Records every entry written while it exists; tests assert on it.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return _entries; }
  std::vector<std::string> Messages() const;
  std::vector<std::string> Errors() const;
  bool Contains(std::string_view text) const;  // any entry containing text
  int Count(std::string_view text) const;      // entries equal to text
  void Clear() { _entries.clear(); }

 private:
  int _sink;
  std::vector<LogEntry> _entries;
};

}  // namespace engine
