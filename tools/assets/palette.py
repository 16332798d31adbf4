"""The game's palette: one place so every sprite agrees on its colours."""

# Piece colours, index = piece colour code. Each also has its own silhouette (see pieces.py).
PIECES = [
    ("red", "#e8323c"),
    ("yellow", "#ffb417"),
    ("green", "#3fbf3a"),
    ("blue", "#2f7fe8"),
    ("purple", "#9b4de0"),
    ("pink", "#ff5cb6"),
]

INK = "#3b1f3a"          # outlines of UI art and icons
CREAM = "#fff4e0"
WHITE = "#ffffff"
GOLD = "#ffc629"
GOLD_DARK = "#c97a00"
CHOCO = "#7a4424"
CHOCO_DARK = "#3f1f0e"
MINT = "#8fe0b0"
SKY = "#8fd3ff"
CANDY_PINK = "#ff7ab8"
FROSTING = "#ffd0e6"
STEEL = "#9aa6b8"
STEEL_DARK = "#4d5668"
BOARD = "#37306e"        # tint of the cells under the pieces

BUTTONS = {
    "green": "#4cc43c",
    "orange": "#ff9a1f",
    "blue": "#3a8ef0",
    "red": "#ef4050",
}
