/*
 * Installs itself as the program's answerer for its lifetime, then puts the previous one back.
 * Each request is logged first, then answered by the earliest script of its kind, or by the
 * default answer if none matches. Scripts of other kinds stay queued: with OpenFile then
 * MessageBox waiting, a MessageBox request takes the second and leaves the first.
 */
#include "support/seam_recorder.h"

#include <QWidget>

using platform::Request;

SeamRecorder::SeamRecorder() {
    previous_ = platform::SetAnswerer([this](Request& r) {
        seen_.push_back({r.kind, r.text, r.caption, r.flags, r.type, r.form ? r.form->objectName() : QString()});
        for (auto it = scripts_.begin(); it != scripts_.end(); ++it) {
            if (it->kind != r.kind) continue;
            // Taken out of the queue before it runs, since an answer may itself add scripts or
            // cause further requests.
            auto answer = std::move(it->answer);
            scripts_.erase(it);
            return answer(r);
        }
        return platform::DefaultAnswer(r);
    });
}

// The installed lambda holds `this`, so it must not outlive the recorder.
SeamRecorder::~SeamRecorder() { platform::SetAnswerer(std::move(previous_)); }

void SeamRecorder::Expect(Request::Kind kind, std::function<int(Request&)> answer) {
    scripts_.push_back({kind, std::move(answer)});
}

void SeamRecorder::ExpectOpenFile(const QString& file) {
    Expect(Request::OpenFile, [file](Request& r) {
        r.file->FileName = file;
        return 1;
    });
}

void SeamRecorder::ExpectSaveFile(const QString& file) {
    Expect(Request::SaveFile, [file](Request& r) {
        r.file->FileName = file;
        return 1;
    });
}

void SeamRecorder::ExpectModal(int result, std::function<void(QWidget*)> prepare) {
    Expect(Request::Modal, [result, prepare](Request& r) {
        // `prepare` is empty by default, and calling an empty std::function throws.
        if (prepare) prepare(r.form);
        return result;
    });
}

std::vector<QString> SeamRecorder::Messages() const {
    std::vector<QString> out;
    for (const SeenRequest& s : seen_)
        if (s.kind == Request::MessageBox || s.kind == Request::MessageDlg || s.kind == Request::ShowMessage ||
            s.kind == Request::ExceptionReport)
            out.push_back(s.text);
    return out;
}

int SeamRecorder::Count(Request::Kind kind) const {
    int n = 0;
    for (const SeenRequest& s : seen_)
        if (s.kind == kind) ++n;
    return n;
}
