#pragma once

#include <atomic>

namespace vorela {

// The short alert sound played when a sound of ours cannot be. Main thread only.
class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;

    // The process-wide instance: a built-in tone unless a test installed another.
    static Beeper& current();
    static void setCurrent(Beeper* beeper); // nullptr restores the tone
};

// A 0.15 s tone of 880 Hz through the default audio output, played by the sound module;
// silent where there is no output.
class ToneBeeper final : public Beeper {
public:
    void beep() override;
};

// Counts beeps for tests.
class CountingBeeper final : public Beeper {
public:
    void beep() override { ++m_count; }
    int count() const { return m_count; }

private:
    std::atomic<int> m_count{0};
};

class ScopedBeeper {
public:
    explicit ScopedBeeper(Beeper& beeper) { Beeper::setCurrent(&beeper); }
    ~ScopedBeeper() { Beeper::setCurrent(nullptr); }
    ScopedBeeper(const ScopedBeeper&) = delete;
    ScopedBeeper& operator=(const ScopedBeeper&) = delete;
};

} // namespace vorela
