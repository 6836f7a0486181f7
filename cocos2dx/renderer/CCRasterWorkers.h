#ifndef __CC_RASTER_WORKERS_H__
#define __CC_RASTER_WORKERS_H__

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "renderer/CCSoftwareRenderer.h"

NS_CC_BEGIN

// ---------------------------------------------------------------------------
// Worker threads: each flush hands out bands of rows.

// A thread that goes to sleep between frames may take milliseconds to run again on a
// busy (or virtual) machine. The workers and the caller therefore watch for their next
// event for a short while before they sleep: a worker for the next batch, the caller
// for the workers' last bands.
static inline void spinPause()
{
#if defined(__SSE2__)
    _mm_pause();
#endif
}

// Spins until `ready()` or `micros` have passed, giving the core to any other runnable
// thread now and then; true when ready.
template <typename Ready>
static bool spinFor(int micros, Ready ready)
{
    const std::chrono::steady_clock::time_point end = std::chrono::steady_clock::now() + std::chrono::microseconds(micros);
    for (;;)
    {
        for (int i = 0; i < 64; ++i)
        {
            if (ready()) return true;
            spinPause();
        }
        if (std::chrono::steady_clock::now() >= end) return ready();
        std::this_thread::yield();
    }
}

class CCRasterWorkers
{
public:
    explicit CCRasterWorkers(int n)
        : m_generation(0), m_pending(0), m_quit(false), m_resting(false), m_batch(NULL), m_bands(0), m_next(0)
    {
        for (int i = 0; i < n; ++i)
            m_threads.push_back(std::thread(&CCRasterWorkers::run, this));
    }
    ~CCRasterWorkers()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit.store(true);
        }
        m_wake.notify_all();
        for (size_t i = 0; i < m_threads.size(); ++i)
            m_threads[i].join();
    }
    // The rows are cut into several bands per thread, and into bands of at most about
    // kBandRows rows: the calling thread and the workers take bands until none is left, so
    // a busy core holds up little, and a crowded part of the picture is shared out too.
    // How many bands runBands cuts `height` rows into.
    int bandCount(int height) const
    {
        int bands = std::max(((int)m_threads.size() + 1) * 3, height / kBandRows);
        if (bands > height) bands = height > 0 ? height : 1;
        return bands;
    }
    // The batch's bands must have been binned (binCommands(b, bandCount(height))).
    void runBands(const CCSoftwareRenderer::Batch* b)
    {
        start(b);
        finish();
    }
    // The workers start on the batch's bands; the caller goes on, then calls finish.
    void start(const CCSoftwareRenderer::Batch* b)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_batch = b;
            m_resting.store(false);
            m_bands = bandCount(b->target.height);
            m_next.store(0);
            m_pending.store((int)m_threads.size());
            m_generation.store(m_generation.load() + 1);
        }
        m_wake.notify_all();
    }
    // The caller takes the bands left, then waits for the workers' last ones.
    void finish()
    {
        work(m_batch, m_bands);
        if (spinFor(kCallerSpinMicros, [this] { return m_pending.load() == 0; })) return;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [this] { return m_pending.load() == 0; });
    }

    // No batch comes before the next frame (a shown frame is done): the workers stop
    // watching for one and sleep.
    void rest()
    {
        m_resting.store(true);
    }

private:
    // How long the caller watches for the workers' last bands (at most a band's work), and a
    // worker for the next batch: the caller's work between two frames while one of the last
    // kCaughtBatches batches came within that time, briefly otherwise (the batches of a
    // drawn window's frames come far apart).
    enum { kBandRows = 32 };
    enum { kCallerSpinMicros = 5000, kWorkerSpinMicros = 5000, kWorkerShortSpinMicros = 100, kCaughtBatches = 8 };

    void work(const CCSoftwareRenderer::Batch* b, int bands)
    {
        for (;;)
        {
            int i = m_next.fetch_add(1);
            if (i >= bands) return;
            CCSoftwareRenderer::rasterBinnedBand(*b, i, bands);
        }
    }
    void run()
    {
        unsigned long long seen = 0;
        int recent = 0;  // batches left that may still come within the long watch
        for (;;)
        {
            const CCSoftwareRenderer::Batch* b;
            int bands;
            const bool caught = spinFor(recent > 0 ? kWorkerSpinMicros : kWorkerShortSpinMicros,
                                        [&] { return m_quit.load() || m_generation.load() != seen || m_resting.load(); }) &&
                                m_generation.load() != seen;
            recent = caught ? (int)kCaughtBatches : (recent > 0 ? recent - 1 : 0);
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [&] { return m_quit.load() || m_generation.load() != seen; });
                if (m_quit.load()) return;
                seen = m_generation.load();
                b = m_batch;
                bands = m_bands;
            }
            work(b, bands);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_pending.fetch_sub(1) == 1) m_done.notify_all();
            }
        }
    }

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::atomic<unsigned long long> m_generation;
    std::atomic<int> m_pending;
    std::atomic<bool> m_quit;
    std::atomic<bool> m_resting;
    const CCSoftwareRenderer::Batch* m_batch;
    int m_bands;
    std::atomic<int> m_next;
};

NS_CC_END

#endif // __CC_RASTER_WORKERS_H__
