; The Windows installer: a per-user install without administrator rights, into
; %LOCALAPPDATA%\Programs\Quilbo, with the same layout as the zip. Its texts follow the
; system's language, Japanese or English. makensis gets VERSION, STAGE (the folder laid out as
; the zip), ICON and OUTFILE on its command line (scripts/build-windows.sh).
; A 64-bit installer for 64-bit programs (and for a Wine without its 32-bit half).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quilbo"
!define SETTINGS_KEY "Software\Quilbo"
!define PUBLISHER "Quilbo developers"

Name "Quilbo"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quilbo"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Quilbo ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Quilbo"
VIAddVersionKey /LANG=0 "FileDescription" "Quilbo ${VERSION} Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\bin\quilbo.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for a system in neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString ProgramSection ${LANG_ENGLISH} "Quilbo (required)"
LangString ProgramSection ${LANG_JAPANESE} "Quilbo (必須)"
LangString DesktopSection ${LANG_ENGLISH} "Desktop shortcut"
LangString DesktopSection ${LANG_JAPANESE} "デスクトップのショートカット"
LangString ShortcutDescription ${LANG_ENGLISH} "Pachinko machine simulator with a kakuhen mode"
LangString ShortcutDescription ${LANG_JAPANESE} "確変付きデジパチのシミュレーター"
LangString UninstallSection ${LANG_ENGLISH} "Quilbo"
LangString UninstallSection ${LANG_JAPANESE} "Quilbo"
LangString SettingsSection ${LANG_ENGLISH} "Also remove my settings"
LangString SettingsSection ${LANG_JAPANESE} "設定も削除する"

Section "!$(ProgramSection)" ProgramSection
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${STAGE}\README.md" "${STAGE}\LICENSE"
  SetOutPath "$INSTDIR\bin"
  File "${STAGE}\bin\quilbo.exe" "${STAGE}\bin\quilbo-analyze.exe"
  SetOutPath "$INSTDIR\share\quilbo"
  File /r "${STAGE}\share\quilbo\*"
  SetOutPath "$INSTDIR\licenses"
  File /r "${STAGE}\licenses\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetOutPath "$INSTDIR\bin"
  CreateShortcut "$SMPROGRAMS\Quilbo.lnk" "$INSTDIR\bin\quilbo.exe" "" \
    "$INSTDIR\bin\quilbo.exe" 0 SW_SHOWNORMAL "" "$(ShortcutDescription)"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Quilbo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\quilbo.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "$(DesktopSection)" DesktopSection
  SetOutPath "$INSTDIR\bin"
  CreateShortcut "$DESKTOP\Quilbo.lnk" "$INSTDIR\bin\quilbo.exe" "" \
    "$INSTDIR\bin\quilbo.exe" 0 SW_SHOWNORMAL "" "$(ShortcutDescription)"
SectionEnd

; Only what the installer put there goes, so a folder chosen with other files in it keeps them.
Section "un.$(UninstallSection)" UninstallSection
  SectionIn RO
  Delete "$SMPROGRAMS\Quilbo.lnk"
  Delete "$DESKTOP\Quilbo.lnk"
  Delete "$INSTDIR\bin\quilbo.exe"
  Delete "$INSTDIR\bin\quilbo-analyze.exe"
  RMDir "$INSTDIR\bin"
  RMDir /r "$INSTDIR\share\quilbo"
  RMDir "$INSTDIR\share"
  RMDir /r "$INSTDIR\licenses"
  Delete "$INSTDIR\README.md"
  Delete "$INSTDIR\LICENSE"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

; The settings stay unless asked for, and a silent uninstall keeps them.
Section /o "un.$(SettingsSection)" SettingsSection
  DeleteRegKey HKCU "${SETTINGS_KEY}"
SectionEnd
