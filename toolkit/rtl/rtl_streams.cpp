/*
 * Whole-buffer transfers, copying and the default size query are built on the virtual Read, Write
 * and Seek, so a new stream kind gets them by supplying those primitives. Descriptor streams keep
 * their position in the operating system, shared with any duplicate of the descriptor, while
 * memory streams keep it beside their byte vector. Primitives report trouble through short counts
 * or -1, and the buffer calls turn a short count into an exception. Loading and saving memory
 * streams goes through the same calls or through whole-file helpers.
 */
#include "rtl_streams.h"

#include "rtl_exceptions.h"
#include "rtl_fileio.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// ------------------------------------------------------------------ TStream

std::int64_t TStream::Size()
{
    // Measures by moving to the end and back, so the position is disturbed meanwhile. A descriptor
    // that cannot seek, such as a pipe, gives -1.
    std::int64_t Pos = Seek(0, soCurrent);
    std::int64_t End = Seek(0, soEnd);
    Seek(Pos, soBeginning);
    return End;
}

void TStream::ReadBuffer(void* Buffer, std::int64_t Count)
{
    // A short read has already consumed its bytes when the exception is raised; the position is
    // not put back.
    if (Count < 0 || Read(Buffer, Count) != Count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, std::int64_t Count)
{
    if (Count < 0 || Write(Buffer, Count) != Count) throw EWriteError("Stream write error");
}

std::int64_t TStream::CopyFrom(TStream& Source, std::int64_t Count)
{
    // The copy goes on from the start of Source, because the size query restores the position set
    // here.
    if (Count == 0) {
        Source.SetPosition(0);
        Count = Source.Size();
    }
    std::int64_t Done = 0;
    char Buf[65536];
    while (Done < Count) {
        // Copying 150000 bytes takes chunks of 65536, 65536 and 18928. If one fails, the exception
        // leaves the earlier chunks written.
        std::int64_t N = std::min<std::int64_t>(Count - Done, sizeof Buf);
        Source.ReadBuffer(Buf, N);
        WriteBuffer(Buf, N);
        Done += N;
    }
    return Done;
}

// ------------------------------------------------------------ THandleStream

std::int64_t THandleStream::Read(void* Buffer, std::int64_t Count)
{
    char* P = static_cast<char*>(Buffer);
    std::int64_t Done = 0;
    // Pipes and terminals may deliver less than asked, so reading goes on until Count is met, the
    // end is reached or an error occurs. An error after some bytes still returns the bytes already
    // moved.
    while (Done < Count) {
        ssize_t N = ::read(FHandle, P + Done, static_cast<std::size_t>(Count - Done));
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) break;
        Done += N;
    }
    return Done;
}

std::int64_t THandleStream::Write(const void* Buffer, std::int64_t Count)
{
    const char* P = static_cast<const char*>(Buffer);
    std::int64_t Done = 0;
    while (Done < Count) {
        ssize_t N = ::write(FHandle, P + Done, static_cast<std::size_t>(Count - Done));
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) break;
        Done += N;
    }
    return Done;
}

std::int64_t THandleStream::Seek(std::int64_t Offset, TSeekOrigin Origin)
{
    int Whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
    off_t R = lseek(FHandle, static_cast<off_t>(Offset), Whence);
    return R < 0 ? -1 : static_cast<std::int64_t>(R);
}

void THandleStream::SetSize(std::int64_t NewSize)
{
    // ftruncate leaves the file position where it was, even when that is now past the end.
    if (ftruncate(FHandle, static_cast<off_t>(NewSize)) != 0) throw EStreamError(std::strerror(errno));
}

// -------------------------------------------------------------- TFileStream

namespace {

int OpenFile(const std::string& Name, std::uint16_t Mode)
{
    // fmCreate is compared whole and first, since its low two bits are 0 and would otherwise
    // select read-only. For other modes the mask drops the share bits: 0x0022 gives 2, read and
    // write.
    if (Mode == fmCreate) return ::open(Name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    int Access = (Mode & 3) == fmOpenWrite ? O_WRONLY : (Mode & 3) == fmOpenReadWrite ? O_RDWR : O_RDONLY;
    return ::open(Name.c_str(), Access | O_CLOEXEC);
}

} // namespace

TFileStream::TFileStream(const std::string& AFileName, std::uint16_t Mode)
    : THandleStream(OpenFile(AFileName, Mode)), FFileName(AFileName)
{
    if (FHandle >= 0) return;
    // The error text is taken before the message is built, as later calls may change errno.
    std::string Reason = std::strerror(errno);
    if (Mode == fmCreate) throw EFCreateError("Unable to create file \"" + AFileName + "\": " + Reason);
    throw EFOpenError("Unable to open file \"" + AFileName + "\": " + Reason);
}

TFileStream::~TFileStream()
{
    // Closing happens here and not in THandleStream, which leaves its descriptor to whoever
    // supplied it.
    if (FHandle >= 0) ::close(FHandle);
}

// ------------------------------------------------------------ TMemoryStream

std::int64_t TMemoryStream::Read(void* Buffer, std::int64_t Count)
{
    // With 10 bytes and position 8, asking for 5 gives 2. At position 12 the difference is -2,
    // which the clamp turns into 0, as it does a negative Count.
    std::int64_t N = std::clamp<std::int64_t>(Size() - FPosition, 0, std::max<std::int64_t>(Count, 0));
    if (N > 0) std::memcpy(Buffer, FData.data() + FPosition, static_cast<std::size_t>(N));
    FPosition += N;
    return N;
}

std::int64_t TMemoryStream::Write(const void* Buffer, std::int64_t Count)
{
    if (Count <= 0) return 0;
    // With 4 bytes and position 6, writing 3 grows the data to 9 and leaves bytes 4 and 5 zero.
    if (FPosition + Count > Size()) FData.resize(static_cast<std::size_t>(FPosition + Count), 0);
    std::memcpy(FData.data() + FPosition, Buffer, static_cast<std::size_t>(Count));
    FPosition += Count;
    return Count;
}

std::int64_t TMemoryStream::Seek(std::int64_t Offset, TSeekOrigin Origin)
{
    std::int64_t Base = Origin == soBeginning ? 0 : Origin == soCurrent ? FPosition : Size();
    // Seeking past the end allocates nothing; only a later write grows the data.
    FPosition = std::max<std::int64_t>(Base + Offset, 0);
    return FPosition;
}

void TMemoryStream::SetSize(std::int64_t NewSize)
{
    FData.resize(static_cast<std::size_t>(std::max<std::int64_t>(NewSize, 0)), 0);
    // Shrinking pulls a position beyond the new end back to it.
    FPosition = std::min(FPosition, Size());
}

void TMemoryStream::Clear()
{
    FData.clear();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& Stream)
{
    Stream.SetPosition(0);
    std::int64_t N = Stream.Size();
    // Bytes arrive in a separate vector and are swapped in only after a full read, so a failed
    // load keeps the old contents. A size of -1 makes an empty vector here and then raises
    // EReadError in ReadBuffer.
    std::vector<char> Data(static_cast<std::size_t>(std::max<std::int64_t>(N, 0)));
    Stream.ReadBuffer(Data.data(), N);
    FData.swap(Data);
    FPosition = 0;
}

void TMemoryStream::LoadFromFile(const std::string& FileName)
{
    std::string Bytes = zvl::ReadFileBytes(FileName);
    FData.assign(Bytes.begin(), Bytes.end());
    FPosition = 0;
}

void TMemoryStream::SaveToStream(TStream& Stream) const
{
    // Writes the whole contents whatever FPosition is, starting at the target's current position.
    Stream.WriteBuffer(FData.data(), static_cast<std::int64_t>(FData.size()));
}

void TMemoryStream::SaveToFile(const std::string& FileName) const
{
    zvl::SaveFileAtomic(FileName, std::string(FData.begin(), FData.end()));
}

// ------------------------------------------------------------ TStringStream

TStringStream::TStringStream(const std::string& AString)
{
    // The position stays at 0, so a first WriteString overwrites the initial text instead of
    // appending to it.
    FData.assign(AString.begin(), AString.end());
}

std::string TStringStream::ReadString(std::int64_t Count)
{
    // Takes what is left when Count asks for more; zero bytes are kept in the result.
    std::int64_t N = std::clamp<std::int64_t>(Size() - FPosition, 0, std::max<std::int64_t>(Count, 0));
    std::string R(FData.data() + FPosition, static_cast<std::size_t>(N));
    FPosition += N;
    return R;
}

void TStringStream::WriteString(const std::string& AString)
{
    // Overwrites from the position without inserting: "XY" written at 1 in "hello" gives "hXYlo".
    WriteBuffer(AString.data(), static_cast<std::int64_t>(AString.size()));
}
