/*
 * Compares the one-shot digest of a string with the chunked digest of a file, using known values
 * first and then contents sized around the chunk length. Files live in a temporary folder made per
 * test. The last test runs the file digest as a job, which must be polled until done before its
 * result is read.
 */
#include "engine/net/sha256.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/engine/io/temp_dir.h"

namespace kelvo::net {
namespace {

constexpr int64_t MIB = 1048576;

// The temporary stream closes at the end of the statement, so the bytes are on file before a
// digest reads them.
void write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(Sha256, KnownDigestsOfBytesAndFiles) {
    kelvo::testing::TempDir dir;
    EXPECT_EQ(sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    write(dir.file("empty"), "");
    EXPECT_EQ(file_sha256(dir.file("empty"), MIB), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    write(dir.file("abc"), "abc");
    EXPECT_EQ(file_sha256(dir.file("abc"), MIB), sha256_hex("abc"));
}

TEST(Sha256, ChunkedFileDigestMatchesTheOneShotDigestAcrossChunkEdges) {
    kelvo::testing::TempDir dir;
    std::string bytes(3 * MIB + 1, '\0');
    // Varied bytes make a skipped, repeated or swapped chunk change the digest; byte 1, for
    // example, is 324027 modulo 256, or 187.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    // Sizes one short of, exactly on, and one past a chunk edge, and several chunks.
    for (int64_t size : {MIB - 1, MIB, MIB + 1, 3 * MIB, 3 * MIB + 1}) {
        const std::string part = bytes.substr(0, static_cast<size_t>(size));
        write(dir.file("f"), part);
        EXPECT_EQ(file_sha256(dir.file("f"), MIB), sha256_hex(part)) << size;
    }
}

TEST(Sha256, UnreadableFilesHaveNoDigest) {
    kelvo::testing::TempDir dir;
    // An empty string means failure, which differs from the 64-digit digest of an empty file.
    EXPECT_EQ(file_sha256(dir.file("missing"), MIB), "");
    EXPECT_EQ(file_sha256(dir.path(), MIB), "");  // a folder opens but does not read
}

TEST(Sha256, JobDigestsOnItsOwnThreadUntilPolledDone) {
    kelvo::testing::TempDir dir;
    write(dir.file("abc"), "abc");
    auto job = Sha256Job::start(dir.file("abc"), MIB);
    ASSERT_TRUE(job);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!job->poll() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(job->result(), sha256_hex("abc"));

    auto missing = Sha256Job::start(dir.file("missing"), MIB);
    while (!missing->poll()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A failed job also becomes done; only its empty result tells.
    EXPECT_EQ(missing->result(), "");
}

}  // namespace
}  // namespace kelvo::net
