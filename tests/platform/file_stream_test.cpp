/*
 * Drives a file stream through real files in a scratch folder and checks result codes, the
 * operation it remembers and the bytes left on disk. A stream takes its path from the open call
 * and keeps it after a failure, so later calls such as Create, Delete and OpenIfClosed can work
 * without a path. Tests that write close the stream before reading the file back with ReadBytes.
 * The later tests cover length-prefixed memory blocks and byte swapping.
 */
#include "platform/core/file_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "test_support.h"

namespace platform {
namespace {

using testing::HeadlessHost;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

class FileStreamTest : public ::testing::Test {
 protected:
  HeadlessHost host_;
  ScratchFolder folder_;
};

TEST_F(FileStreamTest, OpeningAMissingFileFailsAsAClose) {
  FileStream s;
  const std::string path = folder_.File("missing.skt");
  EXPECT_EQ(s.OpenFile(path.c_str(), FileAccess::Read), kFileCloseFailed);
  EXPECT_EQ(s.LastOperation(), FileOperation::Close);
  EXPECT_EQ(s.LastResult(), kFileCloseFailed);
  EXPECT_EQ(s.OpenMode(), kNotOpen);
  EXPECT_EQ(s.Busy(), 3);
  EXPECT_FALSE(s.Opened());
  // The path survives the failed open; Create and OpenIfClosed further down depend on this, as
  // they are given no name.
  EXPECT_STREQ(s.Path(), path.c_str());
}

TEST_F(FileStreamTest, WriteAccessTruncatesUnlessTheFileMustExist) {
  const std::string path = folder_.File("game.skt");
  WriteBytes(path, {1, 2, 3, 4, 5, 6});
  {
    FileStream s;
    EXPECT_EQ(s.OpenExisting(path.c_str(), FileAccess::Write), kFileOk);
    EXPECT_EQ(s.OpenMode(), kOpenedForWriting);
    EXPECT_EQ(s.Busy(), 0);
    const uint8_t nine = 9;
    // Offset 1 is the second byte. The other five keep their values, which shows that OpenExisting
    // did not empty the file.
    EXPECT_EQ(s.WriteExactlyAt(1, &nine, 1), kFileOk);
    EXPECT_EQ(s.Close(), kFileOk);
  }
  EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{1, 9, 3, 4, 5, 6}));
  {
    FileStream s;
    // The same access through OpenFile leaves an empty file even though nothing is written.
    EXPECT_EQ(s.OpenFile(path.c_str(), FileAccess::Write), kFileOk);
    EXPECT_EQ(s.Close(), kFileOk);
  }
  EXPECT_TRUE(ReadBytes(path).empty());
  // Read-write access opens for reading (mode 1) and needs the file.
  FileStream rw;
  EXPECT_EQ(rw.OpenFile(path.c_str(), FileAccess::ReadWrite), kFileOk);
  EXPECT_EQ(rw.OpenMode(), kOpenedForReading);
}

TEST_F(FileStreamTest, ShortReadsAndResultCodes) {
  const std::string path = folder_.File("data.bin");
  WriteBytes(path, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
  FileStream s;
  ASSERT_EQ(s.OpenFile(path.c_str(), FileAccess::Read), kFileOk);
  uint8_t buffer[16] = {};
  // The file has 12 bytes, so 4 remain from offset 8 when 10 are asked for. The result is a short
  // read, yet those 4 bytes (18 to 21) are delivered.
  EXPECT_EQ(s.ReadExactlyAt(8, buffer, 10), kFileShortRead);
  EXPECT_EQ(s.LastOperation(), FileOperation::Read);
  EXPECT_EQ(buffer[0], 18);
  EXPECT_EQ(buffer[3], 21);
  int32_t done = -1;
  EXPECT_EQ(s.ReadAt(2, buffer, 3, &done), kFileOk);
  EXPECT_EQ(done, 3);
  EXPECT_EQ(buffer[0], 12);
  // 12 is the file's length: an origin of 2 with distance 0 lands at the end, and the new position
  // is returned.
  EXPECT_EQ(s.Seek(2, 0), 12);
  // A stream opened for reading cannot write: the write fails (-6).
  EXPECT_EQ(s.Write(buffer, 1, &done), kFileWriteFailed);
  EXPECT_EQ(s.LastOperation(), FileOperation::Write);
  EXPECT_EQ(s.Close(), kFileOk);
  EXPECT_EQ(s.Close(), kFileCloseFailed);
}

TEST_F(FileStreamTest, NotOpenShowsTheInternalFaultAndStillFails) {
  FileStream s;
  uint8_t byte = 0;
  // Starts at a value other than 0, so the check below proves that a failed read resets the count.
  int32_t done = 5;
  EXPECT_EQ(s.Read(&byte, 1, &done), kFileReadFailed);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(s.Write(&byte, 1, &done), kFileWriteFailed);
  const auto& boxes = host_.backend().messageBoxes();
  // One box for the read and one for the write.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].request.text.find("File not open"), std::string::npos);
  EXPECT_EQ(boxes[0].request.caption, "Stop");
}

TEST_F(FileStreamTest, CreateSetLengthAndDelete) {
  const std::string path = folder_.File("new.skt");
  FileStream s;
  // This open is meant to fail; it gives the stream the path that Create then uses.
  EXPECT_EQ(s.OpenFile(path.c_str(), FileAccess::Read), kFileCloseFailed);
  EXPECT_EQ(s.Create(0, 0), kFileOk);
  EXPECT_EQ(s.LastOperation(), FileOperation::Create);
  EXPECT_EQ(s.SetLength(20), kFileOk);
  EXPECT_EQ(s.LastOperation(), FileOperation::SetLength);
  EXPECT_EQ(s.Close(), kFileOk);
  EXPECT_EQ(ReadBytes(path).size(), 20u);
  EXPECT_EQ(s.Delete(), kFileOk);
  EXPECT_EQ(s.LastOperation(), FileOperation::Delete);
  EXPECT_EQ(s.Delete(), kFileDeleteFailed);

  FileStream bad;
  const std::string inMissingFolder = folder_.File("nope/x.skt");
  bad.OpenFile(inMissingFolder.c_str(), FileAccess::Read);
  // Create makes the file but not its folder, so a path in a missing folder is an error.
  EXPECT_EQ(bad.Create(0, 0), kFileOpenFailed);
}

TEST_F(FileStreamTest, OpenIfClosed) {
  const std::string path = folder_.File("sounds.snd");
  FileStream s;
  s.OpenFile(path.c_str(), FileAccess::Read);  // fails: the file is missing
  // With 2 as the first argument the call is refused and the stream stays as the failed open left
  // it, with Busy still 3.
  EXPECT_EQ(s.OpenIfClosed(2, kOpenedForReading), kFileKindRefused);
  EXPECT_EQ(s.LastOperation(), FileOperation::OpenIfClosed);
  EXPECT_EQ(s.Busy(), 3);

  FileStream t;
  t.OpenFile(path.c_str(), FileAccess::Read);
  EXPECT_EQ(t.OpenIfClosed(1, kOpenedForWriting), kFileOk);  // created
  EXPECT_EQ(t.Busy(), 0);
  EXPECT_TRUE(t.IsOpen());
  EXPECT_TRUE(std::filesystem::exists(path));

  FileStream dll;
  const std::string library = folder_.File("town.dll");
  dll.OpenFile(library.c_str(), FileAccess::Read);
  // Unlike the case above, a missing .dll opened for reading is neither opened nor created.
  dll.OpenIfClosed(1, kOpenedForReading);
  EXPECT_FALSE(dll.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(library));
}

TEST_F(FileStreamTest, HandlesTravelWithTheirLength) {
  const std::string path = folder_.File("handles.bin");
  Handle three = NewHandle(3);
  ASSERT_NE(three, nullptr);
  three[0] = 0xAA;
  three[1] = 0xBB;
  three[2] = 0xCC;
  {
    FileStream s;
    ASSERT_EQ(s.OpenFile(path.c_str(), FileAccess::Write), kFileOk);
    EXPECT_TRUE(s.WriteHandle(three));
    EXPECT_TRUE(s.WriteHandle(nullptr));
    s.Close();
  }
  // The format is a 4-byte length, low byte first, then the data. The 3-byte block takes 7 bytes,
  // and a null handle is stored as a bare length of 0, which makes 11.
  EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{3, 0, 0, 0, 0xAA, 0xBB, 0xCC, 0, 0, 0, 0}));

  FileStream r;
  ASSERT_EQ(r.OpenFile(path.c_str(), FileAccess::Read), kFileOk);
  Handle into = NewHandle(50);  // an existing block is resized
  // The handle goes in by address because ReadHandle may resize the block or set the handle to
  // null.
  ASSERT_TRUE(r.ReadHandle(&into));
  ASSERT_NE(into, nullptr);
  EXPECT_EQ(GetHandleSize(into), 3);
  EXPECT_EQ(into[2], 0xCC);
  ASSERT_TRUE(r.ReadHandle(&into));  // length 0: the block goes
  EXPECT_EQ(into, nullptr);
  EXPECT_FALSE(r.ReadHandle(&into));  // no length left
  // Writing a handle leaves it with the caller, so it is released here. The other one is already
  // null after the zero length.
  DisposeHandle(three);
}

TEST_F(FileStreamTest, ReadHandleRefusesALengthBeyondTheFile) {
  const std::string path = folder_.File("damaged.bin");
  // Low byte first, the length reads 0x7FFFFFFF (2147483647), while 2 bytes follow it.
  WriteBytes(path, {0xFF, 0xFF, 0xFF, 0x7F, 1, 2});
  FileStream r;
  ASSERT_EQ(r.OpenFile(path.c_str(), FileAccess::Read), kFileOk);
  const int live = LiveHandleCount();
  Handle h = nullptr;
  EXPECT_FALSE(r.ReadHandle(&h));
  EXPECT_EQ(h, nullptr);
  // The count is back at its earlier value, so the refusal leaves no block behind.
  EXPECT_EQ(LiveHandleCount(), live);
}

TEST(SwappingFileStreamTest, SwapsBytes) {
  SwappingFileStream s;
  EXPECT_FALSE(s.bigEndianFile);
  EXPECT_EQ(s.Swap16(0x1234), 0x3412);
  EXPECT_EQ(s.Swap32(0x12345678u), 0x78563412u);
  // Swapping twice restores the value, so the same call serves for reading and writing.
  EXPECT_EQ(s.Swap32(s.Swap32(0xCAFEF00Du)), 0xCAFEF00Du);
}

}  // namespace
}  // namespace platform
