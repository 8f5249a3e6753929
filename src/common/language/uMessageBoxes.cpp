/*
 * Sends message boxes through one shared answerer pointer guarded by a mutex. The helper functions
 * at the end turn their arguments into flag bits and call Show, which copies the pointer and lets
 * that answerer decide, or logs the text and takes the default button when none is set.
 * TScopedAnswerer swaps the same pointer and restores it on destruction, so nested scopes must end
 * in reverse order.
 */
#include "language/uMessageBoxes.h"

#include "uLogHandler.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex answererLock;
std::shared_ptr<IMessageBoxAnswerer> currentAnswerer;

} // namespace

int TMessageBoxRequest::DefaultAnswer() const
{
    // AskYesNo passes 0x20 | 0x4 | 0x100 = 0x124: the low four bits give MB_YESNO and bit 0x100 is
    // set, so the answer is IDNO.
    const bool second = Flags & MB_DEFBUTTON2;
    switch (Buttons()) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return second ? IDNO : IDYES;
    default:
        return IDOK;
    }
}

TScriptedAnswerer::TScriptedAnswerer(std::vector<int> answers)
    : m_answers(answers.begin(), answers.end())
{
}

int TScriptedAnswerer::Answer(const TMessageBoxRequest &request)
{
    // One lock covers recording and answering, so with several threads the order of the requests
    // still matches the order in which answers were taken.
    std::lock_guard<std::mutex> guard(m_lock);
    m_requests.push_back(request);
    if (m_answers.empty())
        return request.DefaultAnswer();
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void TScriptedAnswerer::Push(int answer)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_answers.push_back(answer);
}

std::vector<TMessageBoxRequest> TScriptedAnswerer::Requests() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_requests;
}

void TMessageBoxes::SetAnswerer(std::shared_ptr<IMessageBoxAnswerer> answerer)
{
    QMutexLocker guard(&answererLock);
    // This may destroy the replaced answerer while the lock is held, so its destructor must not
    // call back into TMessageBoxes: the mutex is not recursive.
    currentAnswerer = std::move(answerer);
}

std::shared_ptr<IMessageBoxAnswerer> TMessageBoxes::Answerer()
{
    QMutexLocker guard(&answererLock);
    return currentAnswerer;
}

int TMessageBoxes::Show(QObject *owner, const QString &text, const QString &caption, uint32_t flags)
{
    const TMessageBoxRequest request{owner, text, caption, flags};
    // Held by value: another thread may install a new answerer while this box is open.
    if (const std::shared_ptr<IMessageBoxAnswerer> answerer = Answerer())
        return answerer->Answer(request);
    TLogHandler::Log(caption + QStringLiteral(": ") + text);
    return request.DefaultAnswer();
}

// The old answerer is saved in the initializer, before the body replaces it.
TScopedAnswerer::TScopedAnswerer(std::shared_ptr<IMessageBoxAnswerer> answerer)
    : m_previous(TMessageBoxes::Answerer())
{
    TMessageBoxes::SetAnswerer(std::move(answerer));
}

TScopedAnswerer::~TScopedAnswerer() { TMessageBoxes::SetAnswerer(std::move(m_previous)); }

void ShowWarning(QObject *owner, const QString &text, const QString &caption)
{
    TMessageBoxes::Show(owner, text, caption, MB_ICONWARNING | MB_OK);
}

void ShowError(QObject *owner, const QString &text, const QString &caption)
{
    TMessageBoxes::Show(owner, text, caption, MB_ICONERROR | MB_OK);
}

void ShowInformation(QObject *owner, const QString &text, const QString &caption)
{
    TMessageBoxes::Show(owner, text, caption, MB_ICONINFORMATION | MB_OK);
}

int AskYesNo(QObject *owner, const QString &text, const QString &caption)
{
    return TMessageBoxes::Show(owner, text, caption, MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2);
}

int AskQuestion(QObject *owner, const QString &text, const QString &caption,
                bool firstButtonDefault, bool withCancel)
{
    uint32_t flags = MB_ICONQUESTION | (withCancel ? MB_YESNOCANCEL : MB_YESNO);
    if (!firstButtonDefault)
        flags |= MB_DEFBUTTON2;
    return TMessageBoxes::Show(owner, text, caption, flags);
}
