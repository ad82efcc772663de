// rtl_streams: byte streams with a 64-bit position. TFileStream and
// THandleStream work on an OS descriptor, TMemoryStream and TStringStream on
// memory. Read and Write move as many bytes as they can and say how many;
// ReadBuffer and WriteBuffer insist on all of them.
#pragma once

#include "rtl_object.h"

#include <cstdint>
#include <string>
#include <vector>

enum TSeekOrigin { soBeginning, soCurrent, soEnd };
constexpr TSeekOrigin soFromBeginning = soBeginning;
constexpr TSeekOrigin soFromCurrent = soCurrent;
constexpr TSeekOrigin soFromEnd = soEnd;

// TFileStream modes: one access mode, optionally or'ed with a share mode
// (share modes are accepted and have no effect here, as on Unix).
constexpr std::uint16_t fmOpenRead = 0x0000;
constexpr std::uint16_t fmOpenWrite = 0x0001;
constexpr std::uint16_t fmOpenReadWrite = 0x0002;
constexpr std::uint16_t fmShareCompat = 0x0000;
constexpr std::uint16_t fmShareExclusive = 0x0010;
constexpr std::uint16_t fmShareDenyWrite = 0x0020;
constexpr std::uint16_t fmShareDenyRead = 0x0030;
constexpr std::uint16_t fmShareDenyNone = 0x0040;
// Creates or truncates the file, opened for reading and writing.
constexpr std::uint16_t fmCreate = 0xFF00;

class TStream : public TObject {
public:
    // Bytes actually moved, 0 at the end or on error.
    virtual std::int64_t Read(void* Buffer, std::int64_t Count) = 0;
    virtual std::int64_t Write(const void* Buffer, std::int64_t Count) = 0;
    // The new position.
    virtual std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) = 0;

    std::int64_t Position() { return Seek(0, soCurrent); }
    void SetPosition(std::int64_t Value) { Seek(Value, soBeginning); }
    virtual std::int64_t Size();
    virtual void SetSize(std::int64_t NewSize) = 0;

    // EReadError "Stream read error" unless Count bytes were read.
    void ReadBuffer(void* Buffer, std::int64_t Count);
    // EWriteError "Stream write error" unless Count bytes were written.
    void WriteBuffer(const void* Buffer, std::int64_t Count);
    // Copies Count bytes from Source's position; Count 0 copies all of
    // Source from its start. Returns the bytes copied.
    std::int64_t CopyFrom(TStream& Source, std::int64_t Count);
};

class THandleStream : public TStream {
public:
    explicit THandleStream(int AHandle) : FHandle(AHandle) {}
    int Handle() const { return FHandle; }

    std::int64_t Read(void* Buffer, std::int64_t Count) override;
    std::int64_t Write(const void* Buffer, std::int64_t Count) override;
    std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
    void SetSize(std::int64_t NewSize) override;

protected:
    int FHandle;
};

class TFileStream : public THandleStream {
public:
    // EFOpenError "Unable to open file \"%s\": <reason>", or EFCreateError
    // "Unable to create file \"%s\": <reason>" with fmCreate. New files get
    // mode 0666 less the umask.
    TFileStream(const std::string& AFileName, std::uint16_t Mode);
    ~TFileStream() override;
    const std::string& FileName() const { return FFileName; }

private:
    std::string FFileName;
};

class TMemoryStream : public TStream {
public:
    std::int64_t Read(void* Buffer, std::int64_t Count) override;
    // Writing past the end grows the stream; a gap reads as zero bytes.
    std::int64_t Write(const void* Buffer, std::int64_t Count) override;
    // Positions past the end are allowed; below 0 they stop at 0.
    std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
    std::int64_t Size() override { return static_cast<std::int64_t>(FData.size()); }
    void SetSize(std::int64_t NewSize) override;

    char* Memory() { return FData.data(); }
    const char* Memory() const { return FData.data(); }
    void Clear();

    // Replace the contents; the position goes to 0.
    void LoadFromStream(TStream& Stream);
    void LoadFromFile(const std::string& FileName);
    void SaveToStream(TStream& Stream) const;
    // Atomic: a failed save leaves the old file.
    void SaveToFile(const std::string& FileName) const;

protected:
    std::vector<char> FData;
    std::int64_t FPosition = 0;
};

class TStringStream : public TMemoryStream {
public:
    TStringStream() = default;
    // The stream holds the bytes of AString, positioned at 0.
    explicit TStringStream(const std::string& AString);
    std::string DataString() const { return std::string(FData.begin(), FData.end()); }
    // Reads up to Count bytes from the position.
    std::string ReadString(std::int64_t Count);
    void WriteString(const std::string& AString);
};
