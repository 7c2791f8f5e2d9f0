#pragma once
// Why a reader refused the current file. A reader that returns false may first
// say what it missed; the load dispatcher then names the file in one message
// and adds the reason. A reader that says nothing still gets the message, with
// the file named alone.
#include <string>

namespace platform {

// Message numbers of the reasons; kMsgNoBlock, kMsgBlockNotClosed and
// kMsgBlockIncomplete quote a tag in place of their "%s".
enum : int {
    kMsgNotText = 30210,
    kMsgNoBlock = 30211,
    kMsgBlockNotClosed = 30212,
    kMsgBlockIncomplete = 30213,
    kMsgEmptyFile = 30214,
};

struct FileRefusal {
    int Message = 0;     // 0: no reason given
    std::string Detail;  // CP1252 text for the message's "%s"
};

// Records the reason of the refusal under way (the last one given wins).
void RefuseFile(int message, const std::string& detail = std::string());
// The reason given since the last take, and forgets it.
FileRefusal TakeFileRefusal();

}  // namespace platform
