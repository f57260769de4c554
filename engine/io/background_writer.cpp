/*
 * Queues file writes for one background thread, so callers do not wait for the disk. One mutex
 * guards the queue, the flags and the failure count, and is released while a file is being
 * written.
 */
#include "engine/io/background_writer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace kelvo {

BackgroundWriter::BackgroundWriter() : thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();  // the thread empties the queue before it ends
}

void BackgroundWriter::write(std::string path, std::string contents) {
    {
        std::lock_guard lock(mutex_);
        // A write still waiting for the same path is replaced in its old place, so only the newest
        // contents reach the disk. One already under way has left the queue, and the new contents
        // follow it.
        auto same = std::find_if(queue_.begin(), queue_.end(), [&](const auto& job) { return job.first == path; });
        if (same != queue_.end())
            same->second = std::move(contents);
        else
            queue_.emplace_back(std::move(path), std::move(contents));
    }
    wake_.notify_one();
}

void BackgroundWriter::flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last job is taken out before it is written, and busy_
    // covers that gap.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

int BackgroundWriter::failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

void BackgroundWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) break;  // stopping, and nothing left to write
        auto [path, contents] = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        const bool ok = files::write_atomic(path, contents);
        if (!ok) log_error("No se pudo escribir «%s».", path.c_str());
        lock.lock();
        busy_ = false;
        if (!ok) ++failures_;
        if (queue_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace kelvo
