/*
 * Holds compile-time string constants in one struct, so that code comparing tags or forming keys
 * can share one spelling. The values fall into two groups, object tags and progress key names, and
 * nothing here reads or stores anything. As string_view comparison is case-sensitive, the
 * irregular capitals and underscores are part of the values.
 */
#pragma once
// Object tags compared in trigger zones, and the names of the tutorial and
// first-time progress keys. Every value is exactly its member's name.
#include <string_view>

struct Tags {
    // Object tags.
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view Employ = "Employ";
    static constexpr std::string_view Currency = "Currency";
    static constexpr std::string_view ReadyLine = "ReadyLine";
    static constexpr std::string_view BusyLine = "BusyLine";
    static constexpr std::string_view Table = "Table";
    static constexpr std::string_view Trash = "Trash";
    // This tag and the next share their first 18 characters, up to the C, so compare them whole
    // and not by a prefix.
    static constexpr std::string_view PizzaCounter_For_Customers = "PizzaCounter_For_Customers";
    static constexpr std::string_view PizzaCounter_For_Cars = "PizzaCounter_For_Cars";
    static constexpr std::string_view EmptyPlace = "EmptyPlace";
    static constexpr std::string_view ServicePlace = "ServicePlace";
    static constexpr std::string_view Rack = "Rack";
    static constexpr std::string_view Chair_Trigger = "Chair_Trigger";

    // Key names of the tutorial and its first-time steps.
    static constexpr std::string_view TutorialDone = "TutorialDone";
    static constexpr std::string_view CurrentTutorial_No = "CurrentTutorial_No";
    // KIT is in capitals here but Kit in the drop key below; a key typed by hand with the other
    // form would be a different string.
    static constexpr std::string_view KIT_Collected_For_1st_Time = "KIT_Collected_For_1st_Time";
    static constexpr std::string_view Kit_Drop_For_1st_Time = "Kit_Drop_For_1st_Time";
    static constexpr std::string_view Cutting_For_1st_Time = "Cutting_For_1st_Time";
    static constexpr std::string_view Cutting_Done_For_1st_Time = "Cutting_Done_For_1st_Time";
    static constexpr std::string_view Collect_Trash_For_1st_Time = "Collect_Trash_For_1st_Time";
    static constexpr std::string_view Dump_Trash_For_1st_Time = "Dump_Trash_For_1st_Time";
    static constexpr std::string_view Bottles_Collected_For_1st_Time = "Bottles_Collected_For_1st_Time";
    static constexpr std::string_view Bottles_Drop_For_1st_Time = "Bottles_Drop_For_1st_Time";
    static constexpr std::string_view Towel_Collected_For_1st_Time = "Towel_Collected_For_1st_Time";
    static constexpr std::string_view Towel_Drop_For_1st_Time = "Towel_Drop_For_1st_Time";
    // Ends in lower-case for_1st_time, as Box_Drop_for_1st_time does, unlike
    // Towel_Drop_For_1st_Time above.
    static constexpr std::string_view Box_Collected_for_1st_time = "Box_Collected_for_1st_time";
    // Written with a small for, while Pizza_Drop_For_Pack_1st_Time has For.
    static constexpr std::string_view Pizza_Collected_for_Pack_1st_Time = "Pizza_Collected_for_Pack_1st_Time";
    static constexpr std::string_view Box_Drop_for_1st_time = "Box_Drop_for_1st_time";
    static constexpr std::string_view Pizza_Drop_For_Pack_1st_Time = "Pizza_Drop_For_Pack_1st_Time";
    static constexpr std::string_view Serving_Box_For_1st_Time = "Serving_Box_For_1st_Time";
    static constexpr std::string_view Counter_Upgraded_for_1st_Time = "Counter_Upgraded_for_1st_Time";
    static constexpr std::string_view Packaging_Table_Unlocked = "Packaging_Table_Unlocked";
    // From here on the suffix is 1stTime, without an underscore inside it.
    static constexpr std::string_view Entered_1stTime = "Entered_1stTime";
    static constexpr std::string_view TableUpgrade_1stTime = "TableUpgrade_1stTime";
    // Upgrade is set off by an underscore here but not in TableUpgrade_1stTime.
    static constexpr std::string_view Packaging_Table_Upgrade_1stTime = "Packaging_Table_Upgrade_1stTime";
};
