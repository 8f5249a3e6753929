#pragma once

#include "uNotifyEvent.h"
#include "uProtocolParameterInfo.h"

#include <QString>

#include <memory>

// The configured starting values of a new GPRS parameter object: the default data-centre
// server and the server's factory password. They are settings of the program, not texts
// fixed in the code; the system configuration installs its values with SetCurrent at
// start-up. Safe from any thread.
struct TGprsDefaults
{
    QString server = QStringLiteral("127.0.0.1");
    QString password = QStringLiteral("593");

    static TGprsDefaults Current();
    static void SetCurrent(const TGprsDefaults &defaults);
};

// How a card with a GPRS modem is reached through a GPRS data-centre server. Every setter
// raises OnChanged when a handler is set, also when the value is unchanged. Its rows in the
// project database are written by TGprsParamsRow (model layer).
class TGprsParameterInfo : public ProtocolParameterInfo, public TChangeNotifier<TGprsParameterInfo>
{
public:
    TGprsParameterInfo();
    explicit TGprsParameterInfo(const TGprsDefaults &defaults);

    const QString &ModemId() const { return m_modemId; }
    const QString &Ip() const { return m_ip; }
    qint32 Port() const { return m_port; }
    const QString &Account() const { return m_account; }
    const QString &Password() const { return m_password; }
    bool EnableAuth() const { return m_enableAuth; }

    void SetModemId(const QString &value) { Store(m_modemId, value); }
    void SetIp(const QString &value) { Store(m_ip, value); }
    void SetPort(qint32 value) { Store(m_port, value); }
    void SetAccount(const QString &value) { Store(m_account, value); }
    void SetPassword(const QString &value) { Store(m_password, value); }
    void SetEnableAuth(bool value) { Store(m_enableAuth, value); }

    // A new object with the same six values, filled while it has no handler (no event),
    // then given this object's handler. The caller owns it.
    std::unique_ptr<TGprsParameterInfo> Clone() const;

    // Copies the six values through the setters (six events).
    void Assign(const TGprsParameterInfo &other);

    // Stores the values without events: the loader of a project row.
    struct Values
    {
        QString modemId;
        QString ip;
        qint32 port = 0;
        QString account;
        QString password;
        bool enableAuth = false;
    };
    Values GetValues() const;
    void LoadValues(const Values &values);

private:
    QString m_modemId;
    QString m_ip;
    qint32 m_port = 5050;
    QString m_account = QStringLiteral("admin");
    QString m_password;
    bool m_enableAuth = false;
};
