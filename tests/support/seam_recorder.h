#pragma once
// Answers every box and dialog the program shows during a test, without a
// window: scripted answers first (in order, each for the first request it
// matches), the default button otherwise. Every request is recorded.
#include "platform/seam.h"
#include "support/fresh_settings.h"

#include <QString>
#include <deque>
#include <functional>
#include <vector>

struct SeenRequest {
    platform::Request::Kind kind;
    QString text;
    QString caption;
    unsigned flags;
    platform::MsgDlgType type;
    QString formName;  // Modal: the form's object name
};

class SeamRecorder {
public:
    SeamRecorder();
    ~SeamRecorder();

    // A scripted answer: runs on the first request of `kind` not yet answered by
    // a script; it may fill the request's file or colour state or the form's
    // controls, and returns the answer.
    void Expect(platform::Request::Kind kind, std::function<int(platform::Request&)> answer);
    // Shortcuts: an open or save dialog confirmed with `file`, and a modal form
    // closed with `result` after `prepare` has set its controls.
    void ExpectOpenFile(const QString& file);
    void ExpectSaveFile(const QString& file);
    void ExpectModal(int result, std::function<void(QWidget*)> prepare = {});

    const std::vector<SeenRequest>& Seen() const { return seen_; }
    // Texts of the message boxes, dialogs and reports seen so far.
    std::vector<QString> Messages() const;
    int Count(platform::Request::Kind kind) const;
    void Clear() { seen_.clear(); }
    // Scripts not used up.
    size_t Pending() const { return scripts_.size(); }

private:
    struct Script {
        platform::Request::Kind kind;
        std::function<int(platform::Request&)> answer;
    };
    std::deque<Script> scripts_;
    std::vector<SeenRequest> seen_;
    platform::Answerer previous_;
};
