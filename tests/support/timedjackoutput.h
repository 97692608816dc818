#pragma once

// Qt
#include <QByteArray>
#include <QString>

// Std
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

typedef struct _jack_client jack_client_t;
typedef struct _jack_port jack_port_t;

namespace testsupport {

// An instrument that plays each message at a frame of its choosing: a JACK
// client "<client>" with one output port "out". RtMidi's output puts every
// message at the first frame of a cycle, so it cannot play gaps shorter
// than a cycle; this one can, as a real device's driver does.
class TimedJackOutput
{
public:
    // A message to play, `frame` frames after the first cycle of play().
    using Timed = std::pair<std::int64_t, QByteArray>;

    explicit TimedJackOutput(const std::string &client = "Timed");
    ~TimedJackOutput();
    TimedJackOutput(const TimedJackOutput &) = delete;
    TimedJackOutput &operator=(const TimedJackOutput &) = delete;

    bool ok() const { return m_port != nullptr; }
    QString outName() const { return QString::fromStdString(m_client + ":out"); }
    int sampleRate() const;

    // Starts playing at the next cycle and returns at once; played() says
    // when the last message is out. The messages are in frame order.
    void play(std::vector<Timed> messages);
    bool played() const { return m_done; }

private:
    static int process(std::uint32_t frames, void *self);

    std::string m_client;
    jack_client_t *m_jack = nullptr;
    jack_port_t *m_port = nullptr;
    // Written by play() while not armed, read by the process callback while
    // armed.
    std::vector<Timed> m_messages;
    std::size_t m_next = 0;
    bool m_started = false;
    std::uint32_t m_firstFrame = 0;
    std::atomic<bool> m_armed{false};
    std::atomic<bool> m_done{false};
};

} // namespace testsupport
