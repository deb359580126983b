#include "platform/core/log.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace engine {
namespace {

// One line of standard output and of the file: the entry's text, "ERROR: " before errors.
std::string Line(const LogEntry& entry) {
  return (entry.kind == LogKind::Error ? "ERROR: " : "") + entry.text;
}

struct LogState {
  std::vector<std::pair<int, Debug::Sink>> sinks;
  int nextId = 1;
  bool toStdout = false;
  std::unique_ptr<std::ofstream> file;
  bool holding = false;
  std::vector<std::string> held;  // lines waiting for the header

  void Emit(const std::string& line) {
    if (toStdout) {
      std::fprintf(stdout, "%s\n", line.c_str());
      std::fflush(stdout);
    }
    if (file) {
      *file << line << '\n';
      file->flush();
    }
  }
  void Release() {
    holding = false;
    for (const std::string& line : held) Emit(line);
    held.clear();
  }
  ~LogState() { Release(); }
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(LogKind kind, std::string_view text) {
  LogEntry entry{kind, std::string(text)};
  LogState& s = State();
  if (s.holding)
    s.held.push_back(Line(entry));
  else
    s.Emit(Line(entry));
  // Copy so that a sink removed while writing does not invalidate the loop.
  auto sinks = s.sinks;
  for (auto& [id, sink] : sinks) sink(entry);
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
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Debug::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& p) { return p.first == id; });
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
  s.Emit(std::string(line));
  s.Release();
}

LogCapture::LogCapture() {
  _sink = Debug::AddSink([this](const LogEntry& e) { _entries.push_back(e); });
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
