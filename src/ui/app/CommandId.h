#pragma once
// Command ids of the main window's menu, its accelerator table and the
// lists' context menu. The numbers are the program's own menu command ids;
// the lists, pages and dialogs use them to ask the main window for a command.

enum class CommandId : int {
    None = 0,

    // Main menu, "File"
    OpenDirectory = 32813,      // Ctrl+O: Directory command
    Play = 32782,               // Ctrl+Enter
    Enqueue = 32793,            // Ctrl+Q: enqueue in the media player
    OpenFileLocation = 32790,   // Ctrl+L
    RenameFile = 32787,         // F2, Ctrl+R; also the context menu's "Rename Files"
    DeleteFile = 32804,         // F9; also the context menu's "Delete File"
    Exit = 32807,

    // Main menu, "Edit"
    WriteTags = 32830,          // F3, Ctrl+W
    RemoveTags = 32831,         // Ctrl+Delete
    CorrectCase = 32825,        // current page's case button
    EmptyFields = 32821,        // current page's Empty button
    SelectAllFields = 32826,    // current page's All button
    SelectNoFields = 32827,     // current page's None button
    InvertFieldSelection = 32828,
    SelectAllFiles = 32812,     // Ctrl+A
    InvertFileSelection = 32839, // Ctrl+I
    Undo = 32846,               // Ctrl+Z: undo the newest step
    UndoHistory = 32847,

    // Main menu, "View"
    ShowID3v1Tab = 32814,       // Ctrl+1
    ShowID3v2Tab = 32815,       // Ctrl+2
    ShowLyricsTab = 32816,      // Ctrl+3
    NoCommand4 = 32817,         // Ctrl+4: in the accelerator table, with no handler
    SwitchWindowFocus = 32838,  // F4
    Refresh = 32808,            // F5
    IncludeSubfolders = 32850,  // checkable: scans include subfolders ("Recursesubdir")
    FocusFilter = 32880,        // Ctrl+F: the filter box above the lists

    // Main menu, "Tools"
    CopyV1ToV2 = 32822,         // F6
    CopyV2ToV1 = 32823,         // F7
    SynchronizeTags = 32824,    // F8
    CleanFilenames = 32820,     // Ctrl+N
    CorrectCaseOfTags = 32841,  // Ctrl+T
    CleanID3v1Tags = 32845,     // Ctrl+K
    CreateDirectory = 32819,
    ExportData = 32818,
    LookupArtist = 32835,
    LookupAlbum = 32836,
    LookupTitle = 32837,
    RemoveNonID3Tags = 32834,   // Ctrl+Shift+Delete
    ReplaceInFields = 33010,    // Ctrl+H; beyond the original menu
    NumberTracks = 33011,       // beyond the original menu
    // "Cover Art" submenu
    SetCoversFromFolderImages = 32870,
    ExtractCoversToFolders = 32871,
    RemoveCovers = 32872,

    // Main menu, "Options"
    UseFilenameFormat = 32832,
    UseDirectoryFormat = 32833,
    FormatOptions = 32829,
    ExportTagsOptions = 32844,
    CorrectCaseOptions = 32842,
    CopyTagsOptions = 32843,
    ProgramPreferences = 32811,

    // Main menu, "Help"
    UserGuide = 32861,          // F1
    ViewHomePage = 32810,       // shown only when a home page is set
    About = 32809,

    // The lists' context menu (its own ids for the commands it shares with
    // the main menu; Play, Enqueue, Open File Location, Rename Files and
    // Delete File use the main menu's ids above)
    ContextWriteTags = 32786,
    ContextRemoveTags = 32788,
    ContextRemoveNonID3Tags = 32803,
    ContextCleanFilenames = 32789,
    ContextCopyV1ToV2 = 32800,
    ContextCopyV2ToV1 = 32802,
    ContextSynchronizeTags = 32801,
    ContextSelectAllItems = 32794,
    ContextInvertSelection = 32840,
    ContextRefreshList = 32792,
    ContextExportData = 32795,
    ContextLookupArtist = 32797,
    ContextLookupAlbum = 32798,
    ContextLookupTitle = 32799,
    ContextPreferences = 32805,
};
