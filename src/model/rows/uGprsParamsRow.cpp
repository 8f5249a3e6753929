/*
 * Writes a GPRS parameter object as one GprsParams row and reads it back through an intermediate
 * set of values.
 */
#include "rows/uGprsParamsRow.h"

#include "uDm.h"
#include "cluster/uGprsParameterInfo.h"
#include "rows/uRowAccess.h"

void TGprsParamsRow::SaveToDb(const Tdm &db, qint32 id, const TGprsParameterInfo &info)
{
    // Columns and values pair up by position, so both lists must change together.
    TRowAccess::Insert(db, "GprsParams", {"ID", "ModemId", "Ip", "Port", "Account", "Password", "EnableAuth"},
                       {SqlInt(id), SqlText(info.ModemId()), SqlText(info.Ip()), SqlInt(info.Port()),
                        SqlText(info.Account()), SqlText(info.Password()), SqlBool(info.EnableAuth())});
}

bool TGprsParamsRow::LoadFromDb(const Tdm &db, qint32 id, TGprsParameterInfo &info, TReadReport &report)
{
    const auto row = TRowAccess::SelectById(db, "GprsParams",
                                            {"ModemId", "Ip", "Port", "Account", "Password", "EnableAuth"}, id, report);
    if (!row)
        return false;
    // Starts from the object's present values, so a field the reader leaves alone survives
    // LoadValues.
    TGprsParameterInfo::Values values = info.GetValues();
    TRowReader read(*row, "GprsParams", id, report);
    // Indexes follow the select list, which omits ID.
    read.Text(0, values.modemId);
    read.Text(1, values.ip);
    read.Int(2, values.port, 0, 65535);
    read.Text(3, values.account);
    read.Text(4, values.password);
    read.Bool(5, values.enableAuth);
    info.LoadValues(values);
    return true;
}
