object Form1: TForm1
  Left = 0
  Top = 0
  Caption = 'Pointer thumbs'
  ClientWidth = 220
  ClientHeight = 120
  object TrackBar1: TVexoTrackBar
    Left = 8
    Top = 8
    Width = 200
    Height = 50
    ThumbStyle = tsLargePointer
    TickOrientation = toBottomRight
    OnChange = TrackBar1Change
  end
  object TrackBar2: TVexoTrackBar
    Left = 8
    Top = 64
    Width = 200
    Height = 50
    ThumbStyle = tsSmallPointer
    Enabled = False
  end
end
