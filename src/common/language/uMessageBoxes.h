#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

// Button identifiers a message box answers with (the values callers compare against).
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7
};

// The box kind, as the Windows flag values the program has always used.
enum TMessageBoxFlag : uint32_t {
    MB_OK = 0x0,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
};

struct TMessageBoxRequest
{
    QObject *Owner = nullptr; // the window the box belongs to, may be null
    QString Text;
    QString Caption;
    uint32_t Flags = MB_OK;

    uint32_t Buttons() const { return Flags & 0xF; }
    uint32_t Icon() const { return Flags & 0xF0; }
    // The button Enter would press.
    int DefaultAnswer() const;
};

// Shows one modal box and answers the pressed button. The editor installs the one that
// shows real boxes; tests install a scripted one.
class IMessageBoxAnswerer
{
public:
    virtual ~IMessageBoxAnswerer() = default;
    virtual int Answer(const TMessageBoxRequest &request) = 0;
};

// Answers from a script, in order, then with each box's default button; keeps every
// request for the test to look at. Safe from any thread.
class TScriptedAnswerer : public IMessageBoxAnswerer
{
public:
    explicit TScriptedAnswerer(std::vector<int> answers = {});
    int Answer(const TMessageBoxRequest &request) override;
    void Push(int answer);
    std::vector<TMessageBoxRequest> Requests() const;

private:
    mutable std::mutex m_lock;
    std::deque<int> m_answers;
    std::vector<TMessageBoxRequest> m_requests;
};

// The process-wide answerer. Until one is installed boxes are written to the log and
// answered with their default button, so a program without windows never blocks.
class TMessageBoxes
{
public:
    static void SetAnswerer(std::shared_ptr<IMessageBoxAnswerer> answerer);
    static std::shared_ptr<IMessageBoxAnswerer> Answerer();
    static int Show(QObject *owner, const QString &text, const QString &caption, uint32_t flags);
};

// Scripts the process-wide answerer for the lifetime of the object, then puts the
// previous one back.
class TScopedAnswerer
{
public:
    explicit TScopedAnswerer(std::shared_ptr<IMessageBoxAnswerer> answerer);
    ~TScopedAnswerer();
    TScopedAnswerer(const TScopedAnswerer &) = delete;
    TScopedAnswerer &operator=(const TScopedAnswerer &) = delete;

private:
    std::shared_ptr<IMessageBoxAnswerer> m_previous;
};

void ShowWarning(QObject *owner, const QString &text, const QString &caption);
void ShowError(QObject *owner, const QString &text, const QString &caption);
void ShowInformation(QObject *owner, const QString &text, const QString &caption);
// Yes/No with No as the default button: IDYES or IDNO.
int AskYesNo(QObject *owner, const QString &text, const QString &caption);
// Yes/No, or Yes/No/Cancel with withCancel; No is the default unless firstButtonDefault.
int AskQuestion(QObject *owner, const QString &text, const QString &caption,
                bool firstButtonDefault, bool withCancel);
