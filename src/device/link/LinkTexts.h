// The texts of the link panel (status bar panel 1): what the instrument's link is doing. Kept in
// one place so that a text already on show can be put into the other language when the user
// switches (RetranslateLinkText).
#pragma once
#include "model/Language.h"

namespace dalvo::linktext {

inline constexpr MessagePair kConnecting{"Попытка соединения...", "Connecting..."};
inline constexpr MessagePair kVersionRead{"Чтение версии", "Version Read"};
inline constexpr MessagePair kParamsRead{"Чтение параметров", "Parameters Read"};
inline constexpr MessagePair kScreenRead{"Чтение образа экрана", "Screenshot Read"};
inline constexpr MessagePair kLastRead{"Последнее чтение - ", "Last Read - "};
inline constexpr MessagePair kNewDataCheck{"Проверка новых данных", "New Data Check"};
inline constexpr MessagePair kDataRead{"Чтение данных", "Data Read"};

}  // namespace dalvo::linktext

namespace dalvo {

// `text` as built from one of the link texts in either language, with whatever follows it
// (a time, dots), in language `lang`; any other text unchanged.
QString RetranslateLinkText(const QString& text, int lang);

}  // namespace dalvo
