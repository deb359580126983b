#include "platform/core/log.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace engine {
namespace {

constexpr std::string_view kErrorPrefix = "ERROR: ";
constexpr std::string_view kNoPrefix = "";

struct LogState {
  struct Entry {
    int id = 0;  // 0 once removed
    Debug::Sink sink;
  };
  std::vector<std::unique_ptr<Entry>> sinks;  // entries stay put while a sink adds another
  int nextId = 1;
  int writing = 0;  // nesting depth of Write
  bool toStdout = false;
  std::unique_ptr<std::ofstream> file;
  bool holding = false;
  std::vector<std::string> held;  // lines waiting for the header

  // One line of standard output and of the file: the entry's text, "ERROR: " before errors. The
  // file is flushed after errors only (and when it closes).
  void Emit(std::string_view prefix, std::string_view text, bool flush) {
    if (toStdout) {
      std::fprintf(stdout, "%.*s%.*s\n", int(prefix.size()), prefix.data(), int(text.size()), text.data());
      std::fflush(stdout);
    }
    if (file) {
      *file << prefix << text << '\n';
      if (flush) file->flush();
    }
  }
  void Release() {
    holding = false;
    for (const std::string& line : held) Emit(kNoPrefix, line, true);
    held.clear();
  }
  ~LogState() { Release(); }
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(LogKind kind, std::string_view text) {
  LogState& s = State();
  const std::string_view prefix = kind == LogKind::Error ? kErrorPrefix : kNoPrefix;
  if (s.holding)
    s.held.push_back(std::string(prefix) + std::string(text));
  else
    s.Emit(prefix, text, kind == LogKind::Error);
  // By index and up to the count at the start: sinks added meanwhile wait for the next entry, and
  // removed ones are only marked until the outermost write ends.
  ++s.writing;
  const size_t count = s.sinks.size();
  for (size_t i = 0; i < count; ++i)
    if (s.sinks[i]->id != 0) s.sinks[i]->sink(kind, text);
  if (--s.writing == 0) std::erase_if(s.sinks, [](const auto& e) { return e->id == 0; });
}

}  // namespace

void Debug::Log(std::string_view text) {
  Write(LogKind::Message, text);
}
void Debug::LogError(std::string_view text) {
  Write(LogKind::Error, text);
}

int Debug::AddSink(Sink sink) {
  LogState& s = State();
  int id = s.nextId++;
  s.sinks.push_back(std::make_unique<LogState::Entry>(LogState::Entry{id, std::move(sink)}));
  return id;
}

void Debug::RemoveSink(int id) {
  LogState& s = State();
  for (auto& e : s.sinks)
    if (e->id == id) e->id = 0;
  if (s.writing == 0) std::erase_if(s.sinks, [](const auto& e) { return e->id == 0; });
}

void Debug::EnableStdout(bool on) {
  State().toStdout = on;
}

void Debug::SetLogFile(const std::string& path) {
  LogState& s = State();
  s.file.reset();
  if (!path.empty()) {
    s.file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*s.file) {
      s.file.reset();
      Write(LogKind::Error, "Cannot open log file " + path);
    }
  }
}

void Debug::HoldUntilHeader() {
  State().holding = true;
}

void Debug::WriteHeader(std::string_view line) {
  LogState& s = State();
  s.Emit(kNoPrefix, line, true);
  s.Release();
}

LogCapture::LogCapture() {
  _sink = Debug::AddSink([this](LogKind kind, std::string_view text) {
    _entries.push_back({kind, std::string(text)});
  });
}
LogCapture::~LogCapture() {
  Debug::RemoveSink(_sink);
}

std::vector<std::string> LogCapture::Messages() const {
  std::vector<std::string> out;
  for (auto& e : _entries)
    if (e.kind == LogKind::Message) out.push_back(e.text);
  return out;
}

std::vector<std::string> LogCapture::Errors() const {
  std::vector<std::string> out;
  for (auto& e : _entries)
    if (e.kind == LogKind::Error) out.push_back(e.text);
  return out;
}

bool LogCapture::Contains(std::string_view text) const {
  for (auto& e : _entries)
    if (e.text.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (auto& e : _entries)
    if (e.text == text) ++n;
  return n;
}

}  // namespace engine
