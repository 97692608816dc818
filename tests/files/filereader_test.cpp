// lib
#include "files/filereader.h"
#include "tests/support/fixturefile.h"

// Qt
#include <QTemporaryDir>

// Std
#include <algorithm>
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

namespace {

// Every byte value, over and over, so a byte lost or moved shows.
std::string Bytes(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

class FileReaderTest : public testing::TestWithParam<std::size_t>
{
};

// The whole file, in memory of its own size: a big file read in pieces into
// a buffer that grows would be copied again, and held twice, on its last read.
TEST_P(FileReaderTest, ReadsTheWholeFileIntoMemoryOfItsSize)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kit.syx"));
    const std::string written = Bytes(GetParam());
    ASSERT_TRUE(testsupport::WriteFile(path, written));

    const files::FileRead read = files::ReadWholeFile(path);
    ASSERT_TRUE(read.ok) << read.reason.toStdString();
    EXPECT_EQ(read.bytes, written);
    // The string's own small buffer holds 15 bytes.
    EXPECT_LE(read.bytes.capacity(), std::max<std::size_t>(written.size() + 1, 15));
}

INSTANTIATE_TEST_SUITE_P(Sizes, FileReaderTest,
                         testing::Values(std::size_t{0}, std::size_t{1}, std::size_t{2787}, std::size_t{64 * 1024},
                                         std::size_t{64 * 1024 + 1}, std::size_t{3 * 1024 * 1024 + 5}),
                         [](const testing::TestParamInfo<std::size_t> &info) {
                             return std::to_string(info.param) + "Bytes";
                         });

} // namespace
