# "Rename with Tallywise" on a folder's menu in Nautilus, through nautilus-python
# (python3-nautilus): Nautilus has no system-wide menu entries of its own. The folders are
# handed to the program as arguments, never through a shell.
import subprocess

from gi.repository import GObject, Nautilus


class TallywiseMenu(GObject.GObject, Nautilus.MenuProvider):
    def get_file_items(self, *args):
        # Nautilus 43 passes the files alone; older ones the window first.
        files = args[-1]
        paths = [f.get_location().get_path() for f in files if f.is_directory()]
        if not paths or len(paths) != len(files) or None in paths:
            return []
        item = Nautilus.MenuItem(name="Tallywise::Rename", label="Rename with Tallywise",
                                 icon="org.example.Tallywise")
        item.connect("activate", lambda _item: subprocess.Popen(["tallywise", "--"] + paths))
        return [item]
