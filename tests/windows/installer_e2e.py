#!/usr/bin/python3
"""End-to-end test of the Windows installer under Wine, as a Russian user
meets it: a Wine prefix of its own under a Russian locale (made for the test
with localedef into the build tree), on its own Xvfb, driven through XTEST and
read through probe.exe, as wine_e2e.py does with the program.

- The installer's and the program's version information name the program.
- A silent install writes the program (the one just built, byte for byte),
  its licences, the uninstaller, the Start-menu shortcut and the Apps entry,
  both under the Russian name.
- A second copy in another folder takes over the shortcut and the entry, and
  the first copy's uninstaller then leaves them alone.
- Over a running copy, a silent install fails with a non-zero status and
  writes nothing; an interactive one asks to close the program with Retry and
  Cancel, and goes on after Retry. On the way its captions carry no stray
  spaces and the licence page moves on with «Далее», not «Принимаю».
- The last uninstaller removes the shortcut and the entry.

    installer_e2e.py --installer EXE --program EXE --probe EXE --prefix DIR

Exit status 0 when every check passes, 1 on the first failure, 77 when Xvfb,
Wine or the Russian locale cannot be had here.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import executable_check  # noqa: E402
import wine_e2e as e2e  # noqa: E402

PRODUCT = "Карманный калькулятор"
CAPTION = f"Установка: {PRODUCT}"
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pocketcalc"
INSTALLED = ["LICENSE.LiberationSans.txt", "LICENSE.txt", "Uninstall.exe", "pocketcalc.exe"]
RT_VERSION = 16
ID_NEXT, ID_CANCEL, ID_RETRY = 1, 2, 4
SECOND_FOLDER = r"C:\Apps\Pocketcalc"  # /D takes no quotes, so no spaces


def version_strings(exe):
    """{key: value} of the string table in an executable's version information."""
    with open(exe, "rb") as f:
        pe = executable_check.PeFile(f.read())
    found = {}
    for block in pe.resource_data(RT_VERSION):
        text = block.decode("utf-16-le", "replace")
        for key in ("ProductName", "FileDescription", "ProductVersion", "FileVersion"):
            match = re.search(key + r"\x00+([^\x00]+)", text)
            if match:
                found[key] = match[1]
    return found


def russian_locale(folder):
    """LOCPATH and LANG for a Russian UTF-8 locale compiled into FOLDER."""
    target = os.path.join(folder, "ru_RU.UTF-8")
    if not os.path.isdir(target):
        os.makedirs(folder, exist_ok=True)
        done = subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8", target],
                              capture_output=True, timeout=120)
        if not os.path.isdir(target):
            e2e.skip(f"cannot make the Russian locale: {done.stderr.decode()[-200:]}")
    return {"LOCPATH": folder, "LANG": "ru_RU.UTF-8", "LC_ALL": "ru_RU.UTF-8"}


class InstallerTest(e2e.Test):
    def __init__(self, args):
        args.keytrace = args.face = None
        args.screenshots = os.path.join(os.path.dirname(args.prefix), "screenshots")
        super().__init__(args)

    # --- reading the prefix ----------------------------------------------

    def registry(self):
        """The Apps entry's values, from `reg export` (UTF-16, so the names
        come through whatever the console's code page)."""
        exported = os.path.join(self.wine.prefix, "drive_c", "entry.reg")
        if os.path.exists(exported):
            os.remove(exported)
        self.wine.run("reg", "export", UNINSTALL_KEY, r"C:\entry.reg", "/y", timeout=60)
        if not os.path.exists(exported):
            return {}
        with open(exported, "rb") as f:
            text = f.read().decode("utf-16")
        return dict(re.findall(r'^"([^"]+)"="((?:[^"\\]|\\.)*)"', text, re.MULTILINE))

    def shortcut(self):
        return os.path.join(os.path.dirname(self.wine.local_app_data()), "Roaming", "Microsoft",
                            "Windows", "Start Menu", "Programs", f"{PRODUCT}.lnk")

    def installed(self, folder):
        return sorted(os.path.relpath(os.path.join(d, f), folder)
                      for d, _, files in os.walk(folder) for f in files)

    def belongs_to(self, windows_folder, what):
        entry = self.registry()
        if entry.get("InstallLocation", "").replace("\\\\", "\\") != windows_folder \
                or entry.get("DisplayName") != PRODUCT or not os.path.exists(self.shortcut()):
            raise e2e.Failure(f"{what}: the Apps entry is {entry}, the shortcut "
                              f"{'is there' if os.path.exists(self.shortcut()) else 'is missing'}"
                              f"; wanted both for {windows_folder}")

    def run_quietly(self, exe, *arguments):
        """The exit status of EXE. Its output is not read: the Wine services
        an early run starts inherit its pipes and keep them open."""
        return subprocess.run([self.wine.wine, exe, *arguments], env=self.wine.env,
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=120).returncode

    def windows(self, caption):
        done = self.wine.run(self.probe, caption, timeout=30)
        if done.returncode != 0:
            return None
        return e2e.Snapshot(done.stdout.decode("utf-8").splitlines())

    # --- the checks ------------------------------------------------------

    def version_information(self):
        found = version_strings(self.args.installer)
        if found.get("ProductName") != PRODUCT or found.get("ProductVersion") != "1.0" \
                or found.get("FileVersion") != "1.0" or found.get("FileDescription") != CAPTION:
            raise e2e.Failure(f"the installer's version information is {found}")
        self.passed(f"the installer's version information: {found}")
        program = version_strings(self.program)
        if program.get("ProductName") != PRODUCT or program.get("FileDescription") != PRODUCT:
            raise e2e.Failure(f"pocketcalc.exe's version information is {program}")

    def silent_install(self, folder_arguments, windows_folder, what):
        status = self.run_quietly(self.args.installer, "/S", *folder_arguments)
        if status != 0:
            raise e2e.Failure(f"{what}: the silent install ended with status {status}")
        folder = self.wine.path(windows_folder)
        if self.installed(folder) != INSTALLED:
            raise e2e.Failure(f"{what}: the installer put {self.installed(folder)} into {folder}")
        with open(os.path.join(folder, "pocketcalc.exe"), "rb") as a, \
                open(self.program, "rb") as b:
            if a.read() != b.read():
                raise e2e.Failure(f"{what}: the installer holds another pocketcalc.exe than "
                                  f"{self.program}: a stale package")
        self.belongs_to(windows_folder, what)
        self.passed(f"{what}: /S installs {INSTALLED} (the program just built) into "
                    f"{windows_folder}, and the shortcut and Apps entry «{PRODUCT}» are its own")
        return folder

    def uninstall(self, folder, what):
        status = self.run_quietly(os.path.join(folder, "Uninstall.exe"), "/S")
        if status != 0:
            raise e2e.Failure(f"{what}: the silent uninstall ended with status {status}")
        # The uninstaller runs on from a copy of itself and returns at once.
        e2e.wait_for(lambda: not os.path.exists(folder), f"{what}: {folder} to go", 60)

    def two_folders(self, first, first_folder):
        second = self.silent_install([f"/D={SECOND_FOLDER}"], SECOND_FOLDER,
                                     "a second copy in another folder")
        self.uninstall(first, "the first copy's uninstaller")
        # Give a wrong deletion the time to show.
        time.sleep(1)
        self.belongs_to(SECOND_FOLDER, "after the first copy's uninstall")
        self.passed(f"uninstalling {first_folder} leaves the shortcut and the Apps entry of "
                    f"{SECOND_FOLDER}")
        return second

    def silent_over_running_copy(self, folder):
        licence = os.path.join(folder, "LICENSE.txt")
        os.remove(licence)
        status = self.run_quietly(self.args.installer, "/S", f"/D={SECOND_FOLDER}")
        if status == 0:
            raise e2e.Failure("a silent install over a running copy ended with status 0")
        if os.path.exists(licence):
            raise e2e.Failure("a silent install over a running copy wrote files all the same")
        self.passed(f"a silent install over a running copy fails with status {status} "
                    "and writes nothing")

    def click(self, window):
        r = window["rect"]
        self.x.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)

    def page(self, what, test=None):
        """Waits for the installer's window with its exact caption, checks
        the page with TEST(snapshot, window) and presses its Next button."""
        snap = e2e.wait_for(lambda: (s := self.windows(CAPTION)) and s.top_level(CAPTION) and s,
                            f"the installer's window captioned exactly {CAPTION!r} ({what})")
        window = snap.top_level(CAPTION)[0]
        buttons = {c["id"]: c for c in snap.children(window) if c["class"].lower() == "button"}
        if test:
            test(snap, buttons)
        self.click(buttons[ID_NEXT])
        self.passed(f"{what}: the caption is {CAPTION!r}; «{buttons[ID_NEXT]['text']}»")

    def licence_page(self, snap, buttons):
        if not any("GNU GPL" in c["text"] for c in snap.windows):
            raise e2e.Failure("the second page is not the licence")
        if buttons[ID_NEXT]["text"].replace("&", "") != "Далее >":
            raise e2e.Failure(f"the licence page asks «{buttons[ID_NEXT]['text']}», not «Далее»")

    def interactive_over_running_copy(self, folder, run):
        self.x.pointer_to(1, 1)
        installer = self.wine.start(self.args.installer, f"/D={SECOND_FOLDER}")
        self.page("the welcome page")
        self.page("the licence page", self.licence_page)
        self.page("the folder page")
        box = e2e.wait_for(lambda: (s := self.windows(CAPTION)) and self.question(s),
                           "a question to close the running program")
        ids = sorted(c["id"] for c in box["buttons"])
        if ids != [ID_CANCEL, ID_RETRY]:
            raise e2e.Failure(f"the question has the buttons {box['buttons']}, not Retry and "
                              "Cancel")
        self.passed(f"installing over a running copy asks: {box['text']!r} with "
                    f"{[b['text'] for b in box['buttons']]}")
        # The user closes the program, as its close button would.
        self.run_quietly("taskkill", "/IM", "pocketcalc.exe")
        run.ends_with_status_0("closing the running copy")
        self.click([b for b in box["buttons"] if b["id"] == ID_RETRY][0])
        e2e.wait_for(lambda: os.path.exists(os.path.join(folder, "LICENSE.txt")),
                     "the install to go on after Retry", 60)
        self.page("the finish page")
        try:
            installer.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise e2e.Failure("the installer did not end on Finish")
        self.passed("after the program is closed, Retry installs")
        # Finish starts the program installed; it must end before its uninstall.
        started = e2e.wait_for(lambda: self.x.mapped_window_named(e2e.TITLE),
                               "the program started by Finish", e2e.START_TIMEOUT)
        self.x.focus(started)
        self.x.tap("F1")
        e2e.wait_for(lambda: self.x.mapped_window_named(e2e.TITLE) is None,
                     "the program started by Finish to end on F1")

    def question(self, snap):
        for window in snap.top_level(cls="#32770"):
            texts = [c["text"] for c in snap.children(window) if c["class"].lower() == "static"]
            if any("запущен" in text for text in texts):
                buttons = [c for c in snap.children(window) if c["class"].lower() == "button"]
                return {"text": " ".join(texts), "buttons": buttons}
        return None

    def main(self):
        self.version_information()
        locale_env = russian_locale(os.path.join(os.path.dirname(self.args.prefix), "locale"))
        self.desk.start_display()
        self.x = e2e.xdriver.XDriver(self.desk.env["DISPLAY"])
        self.wine = e2e.Wine(self.args.prefix, dict(self.desk.env, **locale_env))
        self.wine.prepare()
        first_folder = os.path.join(self.wine.local_app_data(), "Programs", "Pocketcalc")
        # What a failed earlier run left: an install goes where the last one went.
        for stale in (first_folder, self.wine.path(SECOND_FOLDER)):
            shutil.rmtree(stale, ignore_errors=True)
        self.run_quietly("reg", "delete", UNINSTALL_KEY, "/f")
        if os.path.exists(self.shortcut()):
            os.remove(self.shortcut())

        windows_first = "C:\\" + os.path.relpath(first_folder, self.wine.path("C:")) \
            .replace(os.sep, "\\")
        first = self.silent_install([], windows_first, "the first copy")
        second = self.two_folders(first, windows_first)

        run = self.start("the second copy", os.path.join(second, "pocketcalc.exe"))
        self.silent_over_running_copy(second)
        self.interactive_over_running_copy(second, run)

        self.uninstall(second, "the last copy's uninstaller")
        if self.registry() or os.path.exists(self.shortcut()):
            raise e2e.Failure("the last uninstall left the Apps entry or the shortcut")
        self.passed("the last uninstall removes the shortcut and the Apps entry")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    for option in ("installer", "program", "probe", "prefix"):
        parser.add_argument(f"--{option}", required=True)
    args = parser.parse_args()
    for option in ("installer", "program", "probe", "prefix"):
        setattr(args, option, os.path.abspath(getattr(args, option)))
    test = InstallerTest(args)
    try:
        test.main()
    except e2e.session.Unavailable as reason:
        e2e.skip(str(reason))
    except Exception as failure:
        print(f"FAIL: {failure if isinstance(failure, e2e.Failure) else repr(failure)}")
        print("Steps that passed:\n" + "\n".join(f"  {line}" for line in test.log))
        return 1
    finally:
        if test.wine:
            test.wine.end()
        if test.x:
            test.x.disconnect()
        test.desk.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
