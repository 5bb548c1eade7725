#!/usr/bin/env python3
"""Writes a project of FRAMES frames, each holding COUNT rotated texts (by default 3 frames of 9,998), the
kind of file that made the editor draw for seconds at every frame change. morlo-bench times showing its
frames when MORLO_BENCH_HEAVY names it:

    python3 bench/make_rotated_texts.py /tmp/rotated.mrp
    MORLO_BENCH_HEAVY=/tmp/rotated.mrp build/morlo-bench heavy-frame
"""
import sys

path = sys.argv[1] if len(sys.argv) > 1 else "rotated.mrp"
count = int(sys.argv[2]) if len(sys.argv) > 2 else 9998
frames = int(sys.argv[3]) if len(sys.argv) > 3 else 3

background = ("Main Background,DeskTopColor=11184810,W=468,H=60,Delay=100,BackgrColor=15136250,AddGrad=0,"
              "Gradient=0,GradColor1=16777215,GradColor2=11184640,Loop=1,Transp=0,TrColor=0,MaxColors=256")
border = "Border,W1=1,W2=4,AddBorders=0,OuterStyle=2,InnerStyle=1,Col1=16746496,Col2=16767147,Col3=11033088"


def text(i, frame):
    return (f"Text,X={(i * 7) % 468},Y={(i * 3) % 60},W=100,H=50,Transp=255,FName=Arial,FSize={12 + i % 20},"
            f"FColor={(i * 2654435) % 16777216},FBold=0,FItalic=0,FUnderline=0,FStrikeout=0,BorderColor=0,"
            f"BorderW=0,AutoSize=1,Fill=0,GradColor1=16777215,GradColor2=16746496,"
            f"Angle={(i * 13 + frame) % 360},Antialiasing=1,Visible=1,Spacing=1,Txt=Rotated text number {i}")


with open(path, "w", newline="") as out:
    out.write(f"[Morlo Project File v.2.0]\r\n[Frames={frames}]\r\n")
    for frame in range(1, frames + 1):
        out.write(f"[Frame={frame}]\r\n{background}\r\n")
        for i in range(count):
            out.write(text(i, 0 if frame < frames else 1) + "\r\n")
        out.write(border + "\r\n")
