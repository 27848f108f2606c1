// Section and key names of the program settings file the main window reads and writes.
#pragma once

namespace dalvo::keys {

inline constexpr char kConfig[] = "Config";
inline constexpr char kLangId[] = "LangId";
inline constexpr char kColWidth[] = "ColWidth";
inline constexpr char kFlash[] = "Flash";
inline constexpr char kComPortNumber[] = "COMPortNumber";
inline constexpr char kUses[] = "Uses";
inline constexpr char kComPortLog[] = "ComPortLog";

inline constexpr char kFormMain[] = "FormMain";
inline constexpr char kStatusWindow[] = "frmStatus";
inline constexpr char kWidth[] = "Width";
inline constexpr char kHeight[] = "Height";
inline constexpr char kLeft[] = "Left";
inline constexpr char kTop[] = "Top";
inline constexpr char kMaximized[] = "Maximized";

// The limits file's switches of live monitoring.
inline constexpr char kAlarmGlobal[] = "Global";
inline constexpr char kAlarmEnable[] = "Enable";
inline constexpr char kErrorEnable[] = "ErrorEnable";

}  // namespace dalvo::keys
